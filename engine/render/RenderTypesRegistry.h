#pragma once
// Registers the render components by name for content:
// MeshRenderer, SpriteRenderer, ParticleSystem, TrailRenderer,
// PrimitiveFigure, Camera, Light.
namespace Engine {

class ComponentRegistry;

void RegisterRenderTypes(ComponentRegistry& registry);

}  // namespace Engine
