#pragma once
// Base of everything a Ref<T> can point at (entities and components). The
// life block outlives the object, so a handle can tell that it is gone.
#include <memory>

namespace Engine {

struct LifeBlock {
    bool alive = true;
};

class Object {
public:
    Object() : _life(std::make_shared<LifeBlock>()) {}
    virtual ~Object() { _life->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifeBlock>& Life() const { return _life; }
    /// True once destruction was requested (the object still lives until the end of the frame).
    bool IsDestroying() const { return _destroying; }

protected:
    void MarkDestroying() { _destroying = true; }

private:
    friend class Scene;
    std::shared_ptr<LifeBlock> _life;
    bool _destroying = false;
};

}  // namespace Engine
