/*
 * Turns a car's look into loose, burnt debris and makes the enlarged shell copies for its shield.
 * Build instantiates the look's template again at the car's pose, notes the colours, blackens the
 * copy, chars it from the noted colours and then gives each piece its own body, box and removal
 * routine. From there the pieces need neither the car nor each other. ShieldCopy is separate and
 * shares only the MeshPaint helpers.
 */
#include "game/cars/CarWreck.h"

#include "engine/content/ContentLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "game/cars/Car.h"
#include "game/cars/CarSkeleton.h"
#include "game/skins/MeshPaint.h"
#include "game/skins/VisualBlocker.h"
#include "game/skins/VisualContainer.h"

#include <utility>
#include <vector>

namespace Game {

int CarWreck::Build(Car& car, Engine::Entity* parent) {
    Engine::Scene& scene = car.GetScene();
    auto* container = car.GetComponent<VisualContainer>();
    auto tpl = container ? container->Visual().Get() : nullptr;
    if (!tpl) {
        car.LogWarning("Car '" + car.GetEntity().Name() + "' has no VisualContainer look: it leaves no wreck");
        return 0;
    }
    auto& ct = car.GetTransform();
    Engine::Entity* wreck = scene.Instantiate(*tpl, parent, ct.Position(), ct.Rotation(), true);
    if (!wreck) return 0;
    wreck->SetName(car.GetEntity().Name() + " (wreck)");
    // The paint each piece had, for the burnt look below.
    std::vector<std::pair<Engine::MeshRenderer*, Engine::Rgba>> paint;
    // Must run before the blocker or PaintBlack below: Char mixes in the colour from before the
    // blackening, which could not be read back afterwards.
    for (Engine::Entity* piece : MeshPaint::RendererEntities(*wreck))
        if (auto* r = piece->GetComponent<Engine::MeshRenderer>()) paint.emplace_back(r, r->GetColor("_BaseColor"));
    if (auto* blocker = wreck->GetComponent<VisualBlocker>()) {
        blocker->SetBlocked();
    } else {
        // A look without its blocker still leaves a black wreck.
        car.LogWarning("The look of '" + car.GetEntity().Name() + "' has no VisualBlocker; painting it black anyway");
        VisualBlocker::PaintBlack(*wreck);
    }
    for (auto& [r, colour] : paint) Char(*r, colour);
    const Engine::Vec3 velocity = car.Velocity();
    const int crushable = Engine::Layers::NameToLayer("Crushable");
    // Taken once, before the loop moves pieces out from under the root; a search made later would
    // miss those already moved.
    auto pieces = MeshPaint::RendererEntities(*wreck);
    for (Engine::Entity* piece : pieces) {
        // Every piece falls on its own: pieces below other pieces are set free first.
        if (piece != wreck) piece->SetParent(parent, true);
        auto* body = piece->GetComponent<Engine::RigidBody>();
        if (!body) body = &piece->AddComponent<Engine::RigidBody>();
        // The car's velocity is added to what the body already has, so a speed set on a piece
        // beforehand is kept.
        body->SetVelocity(body->Velocity() + velocity);
        auto& box = piece->AddComponent<Engine::BoxCollider>();
        if (auto* r = piece->GetComponent<Engine::MeshRenderer>()) {
            // The box of the piece's own shape (a turned shape keeps its unturned box).
            box.SetSize(r->Size());
            box.SetCenter(r->Offset());
        }
        // A negative index means there is no such layer; the piece then keeps the one it has.
        if (crushable >= 0) piece->SetLayer(crushable);
        piece->AddComponent<CarSkeleton>().DestroyDelayed();
    }
    bool rootIsPiece = !pieces.empty() && pieces.front() == wreck;
    // A root that draws nothing is only an empty holder once its pieces have moved to the parent.
    // A root that is itself a piece must stay, and the test relies on it being first in the list.
    // With no pieces at all the root goes too and the count is 0.
    if (!rootIsPiece) scene.Destroy(*wreck);
    return int(pieces.size());
}

void CarWreck::Char(Engine::MeshRenderer& piece, const Engine::Rgba& paint) {
    // Burnt through: a hint of the old paint under soot, no shine left.
    const Engine::Rgba soot{0.06f, 0.052f, 0.046f, 1};
    // With 0.12 of the paint left, a red channel of 1 becomes 0.06 + 0.94 * 0.12, about 0.17.
    // Alpha is forced to 1, so see-through paint chars to a solid colour.
    piece.SetColor("_BaseColor", Engine::Lerp(soot, Engine::Rgba{paint.r, paint.g, paint.b, 1}, CHAR_PAINT_LEFT));
    piece.SetFloat(Engine::Material::CHAR, 1);
    piece.SetFloat(Engine::Material::GLOSSINESS, 0);
}

Engine::Ref<Engine::Entity> CarWreck::ShieldCopy(Engine::Entity& part, Engine::Entity* parent,
                                                 const Engine::Material& material) {
    Engine::Scene& scene = part.GetScene();
    Engine::Entity& copy = scene.CreateEntity(part.Name() + " (shield)", parent);
    auto& pt = part.GetTransform();
    copy.GetTransform().SetPositionAndRotation(pt.Position(), pt.Rotation());
    copy.GetTransform().SetLocalScale(pt.LocalScale() * 1.2f);
    MeshPaint::CopyRenderer(part, copy);
    if (auto* r = copy.GetComponent<Engine::MeshRenderer>()) {
        // Has to follow CopyRenderer, which would otherwise put the part's own look over the
        // shield material.
        r->GetMaterial() = material;
        r->SetCastShadows(false);
    }
    return Engine::Ref<Engine::Entity>(&copy);
}

}  // namespace Game
