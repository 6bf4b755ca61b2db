#pragma once
// Reading and writing RIFF WAVE files of 16-bit PCM (mono or stereo). 8-bit
// PCM and 32-bit float files are read too and turned into 16-bit clips.
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

class WavFile {
public:
    /// The clip in the file, or nullptr with `error` telling what is wrong and where.
    static std::shared_ptr<AudioClip> Read(const std::filesystem::path& file, std::string& error);
    /// Parses a WAV image held in memory; `name` names the clip, `where` the errors (default: the name).
    /// A file's clip is named after the file without folder and extension ("crash_1").
    static std::shared_ptr<AudioClip> Parse(const std::string& bytes, const std::string& name, std::string& error,
                                            const std::string& where = "");
    /// Writes the clip as 16-bit PCM; false with `error` when the file cannot be written.
    static bool Write(const std::filesystem::path& file, const AudioClip& clip, std::string& error);
    static std::string Encode(const AudioClip& clip);
};

}  // namespace Engine
