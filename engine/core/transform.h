#pragma once
// Transforms: where a scene object is. Every scene object has one (UI objects a RectTransform, which adds
// the anchor arithmetic): a local position, rotation and scale relative to the parent, and the world matrix
// they compose to.
//
// World values are cached. A change marks the transform and its descendants stale (stopping at ones already
// stale, so a stale transform's descendants are always stale) and the next read recomputes from the nearest
// fresh ancestor down, so reading a deep node's world matrix costs nothing when nothing moved. A Transform is
// an engine object, so Ref<Transform> reads as empty once its scene object is freed; it is replaced (and its
// handles empty) when its object becomes a UI object.

#include <cstddef>
#include <memory>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class SceneObject;

class Transform : public Object {
public:
    Transform();
    ~Transform() override;

    SceneObject* gameObject() const noexcept { return owner_; }
    bool isRect() const noexcept { return isRect_; }

    // Relative to the parent.
    Vector3 localPosition() const {
        if (isRect_ && dirty_) EnsureClean();
        return localPosition_;
    }
    virtual void set_localPosition(Vector3 p);
    Quaternion localRotation() const noexcept { return localRotation_; }
    void set_localRotation(Quaternion q);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void set_localEulerAngles(Vector3 degrees) { set_localRotation(Quaternion::Euler(degrees)); }
    Vector3 localScale() const noexcept { return localScale_; }
    void set_localScale(Vector3 s);
    void SetLocalPositionAndRotation(Vector3 p, Quaternion q);

    // In the world.
    Vector3 position() const { return localToWorldMatrix().Position(); }
    void set_position(Vector3 p);
    Quaternion rotation() const;
    void set_rotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void set_eulerAngles(Vector3 degrees) { set_rotation(Quaternion::Euler(degrees)); }
    Vector3 lossyScale() const { return localToWorldMatrix().LossyScale(); }
    Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
    Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }
    Vector3 forward() const { return rotation() * Vector3{0, 0, 1}; }

    const Matrix4x4& localToWorldMatrix() const {
        if (dirty_) EnsureClean();
        return world_->localToWorld;
    }
    const Matrix4x4& worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(Vector3 v) const { return worldToLocalMatrix().MultiplyVector(v); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return rotation().Inverse() * d; }

    // The hierarchy, through the scene object.
    Transform* parent() const;
    Transform* root() const;
    size_t childCount() const noexcept;
    Transform* GetChild(size_t index) const;
    // Keeps the world placement unless told not to.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const noexcept;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const noexcept;

    // Marks this transform and its descendants stale (called by every setter).
    void MarkDirty() noexcept;
    bool isDirty() const noexcept { return dirty_; }

protected:
    // Recomputes values that depend on the parent (the parent is fresh). Called while freshening.
    virtual void RecomputeDriven() const {}
    void EnsureClean() const;
    void SetLocalPositionRaw(Vector3 p) const noexcept { localPosition_ = p; }
    Vector3 LocalPositionRaw() const noexcept { return localPosition_; }

    bool isRect_ = false;

private:
    friend class SceneObject;
    void MarkStale() noexcept;
    // Takes another transform's local placement (used when a transform is replaced).
    void CopyLocal(const Transform& from) noexcept;

    SceneObject* owner_ = nullptr;
    // Made at the first world query: most objects never ask, and small transforms keep the objects that
    // the frame loop walks close together.
    struct WorldCache {
        Matrix4x4 localToWorld;
        Matrix4x4 worldToLocal;
    };

    mutable Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
    mutable std::unique_ptr<WorldCache> world_;
    mutable bool dirty_ = true;
    mutable bool inverseFresh_ = false;
};

}  // namespace engine
