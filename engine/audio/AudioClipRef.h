#pragma once
// A setting naming a WAV file of the content by path ("sounds/crash_1.wav").
// The clip is loaded (once per file for the run) while the setting is read; a
// missing or broken file is a located content error.
#include "engine/audio/AudioClip.h"
#include "engine/content/FieldCodec.h"

#include <memory>
#include <string>

namespace Engine {

class AudioClipRef {
public:
    AudioClipRef() = default;
    AudioClipRef(std::string path, std::shared_ptr<const AudioClip> clip) : _path(std::move(path)), _clip(std::move(clip)) {}
    /// A clip made in code (tests, tools); it has no content path.
    explicit AudioClipRef(std::shared_ptr<const AudioClip> clip) : _clip(std::move(clip)) {}

    const std::string& Path() const { return _path; }
    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    const AudioClip* operator->() const { return _clip.get(); }
    explicit operator bool() const { return static_cast<bool>(_clip); }
    bool operator==(const AudioClipRef& o) const { return _clip == o._clip; }

private:
    std::string _path;
    std::shared_ptr<const AudioClip> _clip;
};

template <>
struct FieldCodec<AudioClipRef> : SimpleCodec<AudioClipRef, FieldKind::AssetRef> {
    static const FieldCodec& Get() { static FieldCodec c; return c; }
    void Read(const Json& j, void* v, ReadContext& ctx) const override;
    Json Write(const void* v, const WriteContext&) const override {
        auto& r = *static_cast<const AudioClipRef*>(v);
        return r.Path().empty() ? Json(nullptr) : Json(r.Path());
    }
};

}  // namespace Engine
