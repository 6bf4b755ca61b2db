/*
 * Turns a JSON path into a loaded clip: the content library resolves it, AudioClipCache loads it,
 * and the setting is written only after every check has passed, so a failed read leaves the old
 * value.
 */
#include "engine/audio/AudioClipRef.h"

#include "engine/audio/AudioClipCache.h"
#include "engine/content/ContentLibrary.h"

#include <filesystem>

namespace Engine {

void FieldCodec<AudioClipRef>::Read(const Json& j, void* v, ReadContext& ctx) const {
    // Null is no error and keeps the value the setting already has.
    if (j.is_null()) return;
    if (!j.is_string()) return ctx.Error("expected the content path of a WAV file or null, found " + JsonTypeName(j));
    std::string path = j.get<std::string>();
    if (!ctx.Library()) return ctx.Error("cannot load the clip '" + path + "' without a content library");
    std::filesystem::path file = ctx.Library()->Resolve(path);
    if (file.empty()) return ctx.Error("the clip path '" + path + "' leaves the content folder");
    // With an error code the file check returns false instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return ctx.Error("no clip file '" + path + "' in the content folder");
    std::string error;
    auto clip = AudioClipCache::Load(file, error);
    if (!clip) return ctx.Error("the clip '" + path + "' cannot be read: " + error);
    *static_cast<AudioClipRef*>(v) = AudioClipRef(path, clip);
}

}  // namespace Engine
