#pragma once
// Reusable players for one-shot and managed sounds. Free players are inactive
// entities under the pool's entity, waiting in a queue; players in use are
// active and listed. The pool grows one player at a time (Spawn) and never
// shrinks.
//
// Settings: _audioPlayerTemplate (the template of a player: an AudioSource and
// an AudioPlayer), _preloadedSoundsAmount 25 (players made by Initialize).
#include "engine/content/Template.h"
#include "engine/scene/Component.h"

#include <deque>
#include <vector>

namespace Velmor::Audio {

class AudioPlayer;

class AudioPool : public Engine::Component {
    WY_COMPONENT(AudioPool)
public:
    static constexpr int DEFAULT_PRELOADED = 25;

    void Visit(Engine::SettingsVisitor& v) override;

    /// Creates _preloadedSoundsAmount players (none when 0).
    void Initialize();
    /// A free player, activated and marked in use; nullptr when none is free.
    AudioPlayer* TrySpawn();
    /// A free player, creating one more when none is free (nullptr only when the template is broken).
    AudioPlayer* Spawn();
    /// Returns a player in use to the free queue; a player not in use is a warning and changes nothing.
    void Despawn(AudioPlayer& player);

    size_t FreeCount() const { return _openedPool.size(); }
    size_t InUseCount() const { return _closedPool.size(); }
    size_t TotalCount() const { return _openedPool.size() + _closedPool.size(); }
    int PreloadedSoundsAmount() const { return _preloadedSoundsAmount; }
    void SetPreloadedSoundsAmount(int amount) { _preloadedSoundsAmount = amount < 0 ? 0 : amount; }
    void SetPlayerTemplate(Engine::TemplateRef tpl) { _audioPlayerTemplate = std::move(tpl); }

private:
    AudioPlayer* CreatePlayer();

    Engine::TemplateRef _audioPlayerTemplate;
    int _preloadedSoundsAmount = DEFAULT_PRELOADED;  // players
    std::deque<Engine::Ref<AudioPlayer>> _openedPool;
    std::vector<Engine::Ref<AudioPlayer>> _closedPool;
    bool _warnedTemplate = false;
};

}  // namespace Velmor::Audio
