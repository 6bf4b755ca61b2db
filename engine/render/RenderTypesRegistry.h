#pragma once
// Registers the render components by name for content:
// MeshRenderer, SpriteRenderer, ParticleSystem, TrailRenderer,
// PrimitiveFigure, Camera, Light, and OrbitMotion (circling demo props).
namespace Engine {

class ComponentRegistry;

void RegisterRenderTypes(ComponentRegistry& registry);

}  // namespace Engine
