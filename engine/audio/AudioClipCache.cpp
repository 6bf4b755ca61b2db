/*
 * Shares loaded clips through a global map of weak pointers keyed by the normalised path, so the
 * map by itself keeps no clip alive.
 */
#include "engine/audio/AudioClipCache.h"

#include "engine/audio/WavFile.h"

#include <map>
#include <mutex>

namespace Engine {

namespace {
std::mutex g_mutex;
std::map<std::string, std::weak_ptr<const AudioClip>>& Cache() {
    static std::map<std::string, std::weak_ptr<const AudioClip>> cache;
    return cache;
}
}  // namespace

std::shared_ptr<const AudioClip> AudioClipCache::Load(const std::filesystem::path& file, std::string& error) {
    // "a/../b.wav" and "b.wav" give one key.
    std::string key = file.lexically_normal().string();
    {
        std::lock_guard lock(g_mutex);
        if (auto clip = Cache()[key].lock()) return clip;
    }
    // Read without the lock, so a slow file does not block other loads. The second lookup below
    // then makes two threads that read the same file share one clip.
    std::shared_ptr<const AudioClip> clip = WavFile::Read(file, error);
    if (!clip) return nullptr;
    std::lock_guard lock(g_mutex);
    if (auto other = Cache()[key].lock()) return other;  // another thread won the race
    Cache()[key] = clip;
    return clip;
}

void AudioClipCache::Clear() {
    std::lock_guard lock(g_mutex);
    Cache().clear();
}

}  // namespace Engine
