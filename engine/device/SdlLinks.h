#pragma once
// Links opened by the system's browser or store through SDL_OpenURL.
#include "engine/device/Links.h"

namespace Engine {

class SdlLinks : public Links {
protected:
    bool OpenChecked(const std::string& url) override;
};

}  // namespace Engine
