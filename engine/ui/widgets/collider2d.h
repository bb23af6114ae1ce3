#pragma once
// 2D colliders as shapes for point tests: a box, a circle or a polygon in the object's local x-y plane,
// moved by an offset, tested against a world point through the object's transform (so the shape turns
// and scales with it). Used to restrict where a UI element takes touches.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine::ui {

class Collider2D : public Component {
public:
    Vector2 offset;
    bool isTrigger = false;
    // Whether the world point (its x and y) is inside; false while disabled or inactive.
    bool OverlapPoint(Vector2 worldPoint) const;

protected:
    virtual bool ContainsLocal(Vector2 local) const = 0;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};

protected:
    bool ContainsLocal(Vector2 p) const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

protected:
    bool ContainsLocal(Vector2 p) const override;
};

class PolygonCollider2D : public Collider2D {
public:
    // One closed path (the last point joins the first).
    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

protected:
    bool ContainsLocal(Vector2 p) const override;
};

}  // namespace engine::ui
