/*
 * Starts a camera shake from this entity's settings and announces it through CameraEvents. Calls
 * come from outside or, on a car, from the Rammed subscription made in Awake; without a Car
 * component only outside calls remain.
 */
#include "game/camera/ShakeCameraFX.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/camera/CameraShake.h"
#include "engine/di/Container.h"
#include "game/camera/CameraEvents.h"
#include "game/cars/Car.h"

namespace Game {

void ShakeCameraFX::Visit(Engine::SettingsVisitor& v) {
    v.Field("_magnitude", _magnitude);
    v.Field("_roughness", _roughness);
    v.Field("_fadeInTime", _fadeInTime, Engine::FieldDomain::AtLeast(0));
    v.Field("_fadeOutTime", _fadeOutTime, Engine::FieldDomain::AtLeast(0));
    v.Field("_posInfluence", _posInfluence);
    v.Field("_rotInfluence", _rotInfluence);
}

void ShakeCameraFX::Inject(Engine::Container& c) {
    _shaker = c.Resolve<Engine::CameraShake>();
    _events = c.Resolve<CameraEvents>();
}

void ShakeCameraFX::Awake() {
    Car* car = GetComponent<Car>();
    if (!car) return;
    Engine::Ref<Car> owner(car);
    _rammedSub = car->Rammed.Subscribe([this, owner](const Engine::Vec3&, float) {
        // The player check is made at the time of the ram, because Car settles whether it is the
        // player only in its Start.
        if (owner && owner->IsPlayer()) Shake();
    });
}

void ShakeCameraFX::OnDestroy() { _rammedSub.Reset(); }

void ShakeCameraFX::Shake() {
    // The count and the event do not depend on the shaker, so a shake is still reported when none
    // was resolved.
    ++_shakeCount;
    if (_shaker) _shaker->ShakeOnce(_magnitude, _roughness, _fadeInTime, _fadeOutTime, _posInfluence, _rotInfluence);
    if (_events) _events->Shaken.Invoke(*this);
}

}  // namespace Game
