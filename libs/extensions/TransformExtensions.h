#pragma once
namespace Engine {
class Entity;
}

namespace Velmor::Extensions {

class TransformExtensions {
public:
    /// Requests the destruction of every direct child (gone at the end of the
    /// frame); does nothing once the scene is shutting down.
    static void DestroyAllChildren(Engine::Entity& entity);
};

}  // namespace Velmor::Extensions
