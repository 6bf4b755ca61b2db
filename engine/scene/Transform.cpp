/*
 * Converts between a transform's local pose and world space through the chain of parents. The
 * setters store local values only and end in MarkDirty, which flags the whole subtree;
 * LocalToWorld rebuilds a matrix when it is next asked for. Points go through that matrix, while
 * rotations and directions are composed from the local quaternions, so scale does not reach them.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/Entity.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

Transform* Transform::Parent() const {
    Entity* p = _entity->Parent();
    return p ? &p->GetTransform() : nullptr;
}

// Descends even when already dirty, because each descendant's version has to change on every move,
// not just on the first since its matrix was read.
void Transform::MarkDirty() {
    ++_version;
    _dirty = true;
    for (Entity* c : _entity->Children()) c->GetTransform().MarkDirty();
}

unsigned Transform::Version() const { return _version; }

void Transform::SetLocalPosition(const Vec3& p) {
    _localPosition = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quat& q) {
    _localRotation = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const Vec3& s) {
    _localScale = s;
    MarkDirty();
}

const Mat4& Transform::LocalToWorld() const {
    if (_dirty) {
        // Applies right to left: scale, rotation, translation. The parent's own call below
        // refreshes dirty ancestors first.
        Mat4 local = glm::translate(Mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                     glm::scale(Mat4(1.0f), _localScale);
        Transform* p = Parent();
        _world = p ? p->LocalToWorld() * local : local;
        _dirty = false;
    }
    return _world;
}

Mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vec3 Transform::Position() const { return Vec3(LocalToWorld()[3]); }

Quat Transform::Rotation() const {
    Quat q = _localRotation;
    for (Transform* p = Parent(); p; p = p->Parent()) q = p->_localRotation * q;
    return q;
}

Vec3 Transform::LossyScale() const {
    Vec3 s = _localScale;
    for (Transform* p = Parent(); p; p = p->Parent()) s *= p->_localScale;
    return s;
}

void Transform::SetPosition(const Vec3& world) {
    Transform* p = Parent();
    // With an unrotated parent at x = 10 and scale 2, world x = 14 is stored as local x = (14 -
    // 10) / 2 = 2.
    SetLocalPosition(p ? Vec3(p->WorldToLocal() * Vec4(world, 1.0f)) : world);
}

void Transform::SetRotation(const Quat& world) {
    Transform* p = Parent();
    SetLocalRotation(p ? glm::inverse(p->Rotation()) * world : world);
}

void Transform::SetPositionAndRotation(const Vec3& world, const Quat& rotation) {
    Transform* p = Parent();
    if (p) {
        // Writes the fields directly so that the subtree is marked, and the version raised, once
        // instead of twice.
        _localPosition = Vec3(p->WorldToLocal() * Vec4(world, 1.0f));
        _localRotation = glm::normalize(glm::inverse(p->Rotation()) * rotation);
    } else {
        _localPosition = world;
        _localRotation = glm::normalize(rotation);
    }
    MarkDirty();
}

Vec3 Transform::Forward() const { return glm::normalize(Rotation() * Vec3{0, 0, 1}); }
Vec3 Transform::Up() const { return glm::normalize(Rotation() * Vec3{0, 1, 0}); }
Vec3 Transform::Right() const { return glm::normalize(Rotation() * Vec3{1, 0, 0}); }

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(LocalToWorld() * Vec4(local, 1.0f)); }
Vec3 Transform::InverseTransformPoint(const Vec3& world) const { return Vec3(WorldToLocal() * Vec4(world, 1.0f)); }
Vec3 Transform::TransformDirection(const Vec3& local) const { return Rotation() * local; }
Vec3 Transform::InverseTransformDirection(const Vec3& world) const { return glm::inverse(Rotation()) * world; }

void Transform::LookAt(const Vec3& worldTarget, const Vec3& up) {
    Vec3 dir = worldTarget - Position();
    // A target this close gives no usable direction, so the rotation stays as it is.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(Math::LookRotation(dir, up));
}

}  // namespace Engine
