#pragma once
// Position, rotation and scale of an entity relative to its parent. The world
// matrix is cached and recomputed when this or a parent changes.
#include "engine/math/Math.h"

namespace Engine {

class Entity;

class Transform {
public:
    explicit Transform(Entity& owner) : _entity(&owner) {}

    Entity& GetEntity() const { return *_entity; }
    Transform* Parent() const;

    const Vec3& LocalPosition() const { return _localPosition; }
    const Quat& LocalRotation() const { return _localRotation; }
    const Vec3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    Vec3 LocalEulerAngles() const { return Math::ToEuler(_localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Math::Euler(degrees)); }

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 EulerAngles() const { return Math::ToEuler(Rotation()); }
    /// Scale in world space, ignoring rotation skew.
    Vec3 LossyScale() const;
    void SetPosition(const Vec3& world);
    void SetRotation(const Quat& world);
    void SetEulerAngles(const Vec3& degrees) { SetRotation(Math::Euler(degrees)); }
    void SetPositionAndRotation(const Vec3& world, const Quat& rotation);

    Vec3 Forward() const;  // +Z in world space
    Vec3 Up() const;       // +Y
    Vec3 Right() const;    // +X

    const Mat4& LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const;
    Vec3 InverseTransformDirection(const Vec3& world) const;

    void Translate(const Vec3& worldDelta) { SetPosition(Position() + worldDelta); }
    /// Rotates by Euler degrees in local space.
    void Rotate(const Vec3& degrees) { SetLocalRotation(_localRotation * Math::Euler(degrees)); }
    void LookAt(const Vec3& worldTarget, const Vec3& up = Vec3{0, 1, 0});

    /// Bumped every time this transform or a parent moves: lets systems skip unchanged ones.
    unsigned Version() const;

private:
    friend class Entity;
    void MarkDirty();

    Entity* _entity;
    Vec3 _localPosition{0, 0, 0};
    Quat _localRotation{1, 0, 0, 0};
    Vec3 _localScale{1, 1, 1};
    mutable Mat4 _world{1.0f};
    mutable bool _dirty = true;
    unsigned _version = 0;
};

}  // namespace Engine
