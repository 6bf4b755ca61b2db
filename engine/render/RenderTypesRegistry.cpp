/*
 * Hands the component registry each concrete render class this module offers to content.
 * RendererComponent, the shared base of the drawn ones, is absent because its pure virtual methods
 * keep it from being created.
 */
#include "engine/render/RenderTypesRegistry.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/GroundDecal.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OrbitMotion.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneryRenderer.h"
#include "engine/render/PrimitiveFigure.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace Engine {

// Content can name only what has been registered, so a new render component needs its own line
// here as well as its include above.
void RegisterRenderTypes(ComponentRegistry& registry) {
    registry.RegisterComponent<MeshRenderer>();
    registry.RegisterComponent<SpriteRenderer>();
    registry.RegisterComponent<ParticleSystem>();
    registry.RegisterComponent<SceneryRenderer>();
    registry.RegisterComponent<TrailRenderer>();
    registry.RegisterComponent<PrimitiveFigure>();
    registry.RegisterComponent<Camera>();
    registry.RegisterComponent<Light>();
    registry.RegisterComponent<OrbitMotion>();
    registry.RegisterComponent<GroundDecal>();
}

}  // namespace Engine
