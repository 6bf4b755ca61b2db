/*
 * Carries the window's place between launches through the preference store: Restore lays stored
 * values over the options the caller passes in, and Store writes them back in one batch.
 */
#include "game/app/WindowPlacement.h"

#include "engine/prefs/PrefsBatch.h"
#include "engine/prefs/PrefsStore.h"

namespace Game {

Engine::WindowOptions WindowPlacement::Restore(const Engine::PrefsStore& prefs, Engine::WindowOptions o, bool sizeGiven) {
    const int width = prefs.GetInt(WIDTH, 0), height = prefs.GetInt(HEIGHT, 0);
    // A missing key reads as 0 and fails the minimum, so width and height are replaced together or
    // not at all.
    if (!sizeGiven && width >= MIN_SIZE && height >= MIN_SIZE) {
        o.width = width;
        o.height = height;
    }
    if (prefs.HasKey(X) && prefs.HasKey(Y)) {
        o.x = prefs.GetInt(X, -1);
        o.y = prefs.GetInt(Y, -1);
        if (o.x < 0 || o.y < 0) o.x = o.y = -1;  // off to the left or the top: centred again
    }
    o.fullscreen = prefs.GetInt(FULLSCREEN, 0) == 1;
    return o;
}

void WindowPlacement::Store(Engine::PrefsStore& prefs, const Engine::Window& window) {
    const Engine::WindowPlace p = window.WindowedPlace();
    Engine::PrefsBatch batch;
    // A size below the minimum leaves the stored one in place; position and fullscreen are still
    // written.
    if (p.width >= MIN_SIZE && p.height >= MIN_SIZE) batch.SetInt(WIDTH, p.width).SetInt(HEIGHT, p.height);
    batch.SetInt(X, p.x).SetInt(Y, p.y).SetInt(FULLSCREEN, window.IsFullscreen() ? 1 : 0);
    prefs.Apply(batch);
}

}  // namespace Game
