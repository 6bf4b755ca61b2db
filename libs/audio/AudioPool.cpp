/*
 * Lends out audio players and takes them back, so a sound can reuse an entity in place of
 * instantiating one. _openedPool is the queue of free players, _closedPool the list of those
 * handed out. CreatePlayer only adds to the free queue; TrySpawn moves a player to the in-use list
 * and Despawn moves it back.
 */
#include "libs/audio/AudioPool.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Scene.h"
#include "libs/audio/AudioPlayer.h"

#include <algorithm>

namespace Velmor::Audio {

void AudioPool::Visit(Engine::SettingsVisitor& v) {
    v.Field("_audioPlayerTemplate", _audioPlayerTemplate);
    v.Field("_preloadedSoundsAmount", _preloadedSoundsAmount, Engine::FieldDomain::AtLeast(0).AtMost(1000));
}

void AudioPool::Initialize() {
    if (_preloadedSoundsAmount < 0) _preloadedSoundsAmount = 0;
    for (int i = 0; i < _preloadedSoundsAmount; ++i)
        if (!CreatePlayer()) break;
}

AudioPlayer* AudioPool::CreatePlayer() {
    auto tpl = _audioPlayerTemplate.Get();
    if (!tpl) {
        // One flag serves both template warnings, so a broken template is logged once, not at
        // every Spawn.
        if (!_warnedTemplate) LogWarning("no player template is set (_audioPlayerTemplate): no sound can play");
        _warnedTemplate = true;
        return nullptr;
    }
    Engine::Entity* e = GetScene().Instantiate(*tpl, &GetEntity());
    if (!e) return nullptr;
    AudioPlayer* player = e->GetComponent<AudioPlayer>();
    if (!player) {
        if (!_warnedTemplate) LogWarning("the player template '" + tpl->Path() + "' has no AudioPlayer");
        _warnedTemplate = true;
        GetScene().Destroy(*e);
        return nullptr;
    }
    player->Initialize(*this);
    e->SetActive(false);
    _openedPool.emplace_back(player);
    return player;
}

AudioPlayer* AudioPool::TrySpawn() {
    while (!_openedPool.empty()) {
        Engine::Ref<AudioPlayer> ref = _openedPool.front();
        _openedPool.pop_front();
        AudioPlayer* player = ref.Get();
        if (!player) continue;  // destroyed with its entity from outside
        // Listed before activation, so a Despawn called while the entity activates finds the
        // player.
        _closedPool.push_back(ref);
        player->GetEntity().SetActive(true);
        return player;
    }
    return nullptr;
}

AudioPlayer* AudioPool::Spawn() {
    if (AudioPlayer* p = TrySpawn()) return p;
    if (!CreatePlayer()) return nullptr;
    // The new player is already queued as free; TrySpawn takes it out and activates it.
    return TrySpawn();
}

void AudioPool::Despawn(AudioPlayer& player) {
    auto it = std::find_if(_closedPool.begin(), _closedPool.end(),
                           [&](const Engine::Ref<AudioPlayer>& r) { return r.Get() == &player; });
    if (it == _closedPool.end()) {
        LogWarning("You are trying to despawn AudioPlayer which not in the pool");
        return;
    }
    _closedPool.erase(it);
    // Deactivated while in neither container, so a Spawn made meanwhile can't hand out this
    // player.
    player.GetEntity().SetActive(false);
    _openedPool.emplace_back(&player);
}

}  // namespace Velmor::Audio
