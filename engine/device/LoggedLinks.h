#pragma once
// Links of a headless run: the address that would be opened is logged, and
// nothing is opened.
#include "engine/device/Links.h"

namespace Engine {

class LoggedLinks : public Links {
protected:
    bool OpenChecked(const std::string& url) override;
};

}  // namespace Engine
