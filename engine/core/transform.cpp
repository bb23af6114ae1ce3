/*
 * Keeps local placement and derives world matrices from it on demand. Setters store a local value
 * and mark the branch stale; a world read then freshens stale ancestors first and multiplies down.
 * Hierarchy calls are forwarded to the owning scene object, and without an owner they do nothing
 * or return null, 0, -1 or false.
 */
#include "engine/core/transform.h"

#include "engine/core/scene_object.h"

namespace engine {

Transform::Transform() = default;
Transform::~Transform() = default;

// Marks nothing stale: ReplaceTransform copies into a transform that has yet to be computed.
void Transform::CopyLocal(const Transform& from) noexcept {
    localPosition_ = from.localPosition_;
    localRotation_ = from.localRotation_;
    localScale_ = from.localScale_;
}

void Transform::MarkDirty() noexcept {
    // Even when stale already: the world placement changes again. An inactive object draws nothing and
    // is counted when it comes back (as a tree change).
    if (owner_ && owner_->activeInHierarchy()) TouchDrawn();
    MarkStale();
}

void Transform::MarkStale() noexcept {
    // Stopping here relies on the descendants of a stale transform being stale already. A child
    // without a transform also ends the walk, as nothing below it can be fresh.
    if (dirty_) return;
    dirty_ = true;
    inverseFresh_ = false;
    if (!owner_) return;
    for (auto& child : owner_->children_)
        if (child->transform_) child->transform_->MarkStale();
}

void Transform::EnsureClean() const {
    const Transform* p = parent();
    if (p && p->dirty_) p->EnsureClean();
    // Has to precede the matrix, since an override may rewrite localPosition_ through
    // SetLocalPositionRaw.
    RecomputeDriven();
    if (!world_) world_ = std::make_unique<WorldCache>();
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    // The parent is fresh by now, so its world_ exists. Unrotated and unscaled, a parent at
    // (5,0,0) and a local position of (1,0,0) give (6,0,0). The inverse waits until it is asked
    // for.
    world_->localToWorld = p ? p->world_->localToWorld * local : local;
    inverseFresh_ = false;
    dirty_ = false;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    if (dirty_) EnsureClean();
    if (!inverseFresh_) {
        world_->worldToLocal = world_->localToWorld.InverseAffine();
        inverseFresh_ = true;
    }
    return world_->worldToLocal;
}

void Transform::set_localPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::set_localRotation(Quaternion q) {
    localRotation_ = q.normalized();
    MarkDirty();
}

void Transform::set_localScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(Vector3 p, Quaternion q) {
    // Stored directly, so the position setter's single stale mark serves both values.
    localRotation_ = q.normalized();
    set_localPosition(p);
}

void Transform::set_position(Vector3 p) {
    const Transform* par = parent();
    set_localPosition(par ? par->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    const Transform* par = parent();
    // Composed from the local rotations up the chain, without the matrices, so scale plays no
    // part.
    return par ? par->rotation() * localRotation_ : localRotation_;
}

void Transform::set_rotation(Quaternion q) {
    const Transform* par = parent();
    // Solves world = parent * local for local, hence the inverse on the left.
    set_localRotation(par ? par->rotation().Inverse() * q : q);
}

Transform* Transform::parent() const {
    SceneObject* p = owner_ ? owner_->parent() : nullptr;
    // Makes the parent's transform if needed, so a null result means no parent or no owner.
    return p ? p->transform() : nullptr;
}

Transform* Transform::root() const { return owner_ ? owner_->root()->transform() : nullptr; }

size_t Transform::childCount() const noexcept { return owner_ ? owner_->childCount() : 0; }

Transform* Transform::GetChild(size_t index) const {
    SceneObject* c = owner_ ? owner_->GetChild(index) : nullptr;
    return c ? c->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (owner_) owner_->SetParent(parent ? parent->owner_ : nullptr, worldPositionStays);
}

int Transform::GetSiblingIndex() const noexcept { return owner_ ? owner_->GetSiblingIndex() : -1; }
void Transform::SetSiblingIndex(int index) {
    if (owner_) owner_->SetSiblingIndex(index);
}
void Transform::SetAsFirstSibling() {
    if (owner_) owner_->SetAsFirstSibling();
}
void Transform::SetAsLastSibling() {
    if (owner_) owner_->SetAsLastSibling();
}

Transform* Transform::Find(std::string_view path) const {
    SceneObject* found = owner_ ? owner_->Find(path) : nullptr;
    return found ? found->transform() : nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const noexcept {
    if (!ancestor || !owner_) return false;
    // Unlike SceneObject::IsChildOf, a transform counts as a child of itself.
    return ancestor == this || owner_->IsChildOf(ancestor->owner_);
}

}  // namespace engine
