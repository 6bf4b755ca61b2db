#pragma once
// Clips loaded from WAV files, one instance per file while anything holds it.
// Safe to use from a loading thread.
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

class AudioClipCache {
public:
    /// The clip of the file, or nullptr with `error` saying what is wrong.
    static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& file, std::string& error);
    /// Forgets every cached clip (clips in use stay alive with their users).
    static void Clear();
};

}  // namespace Engine
