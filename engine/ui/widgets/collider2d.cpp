/*
 * A world x-y point is carried to the collider's own plane, then into the object's local space,
 * where the shape decides. OverlapPoint does the part shared by the shapes and hands the local
 * point, less the offset, to the ContainsLocal override. The box and circle compare against their
 * extents, while the polygon walks its edges.
 */
#include "engine/ui/widgets/collider2d.h"

#include <cmath>

#include "engine/core/scene_object.h"

namespace engine::ui {

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    if (!isActiveAndEnabled()) return false;
    const Transform* t = transform();
    // The point on the collider's plane under the world x-y point.
    const Matrix4x4& m = t->localToWorldMatrix();
    const Vector3 normal = m.MultiplyVector({0, 0, 1});
    // A plane seen edge-on has no single z for an x-y point, and the division below would be by
    // nearly zero.
    if (std::fabs(normal.z) < 1e-9f) return false;
    const Vector3 origin = m.Position();
    // Solves normal · (p - origin) = 0 for z: with normal (0.6, 0, 0.8), origin 0 and x = 4, z is
    // -2.4 / 0.8 = -3.
    const float z = origin.z - (normal.x * (worldPoint.x - origin.x) + normal.y * (worldPoint.y - origin.y)) / normal.z;
    const Vector3 local = t->InverseTransformPoint({worldPoint, z});
    return ContainsLocal(local.xy() - offset);
}

bool BoxCollider2D::ContainsLocal(Vector2 p) const {
    return std::fabs(p.x) <= size.x * 0.5f && std::fabs(p.y) <= size.y * 0.5f;
}

bool CircleCollider2D::ContainsLocal(Vector2 p) const { return Vector2::Dot(p, p) <= radius * radius; }

bool PolygonCollider2D::ContainsLocal(Vector2 p) const {
    // Crossings of a ray towards +x; points on an edge count as inside.
    bool inside = false;
    const size_t n = points.size();
    if (n < 3) return false;
    // j trails i by one and starts at the last point, so the closing edge is tested too.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2 a = points[i], b = points[j];
        const Vector2 ab = b - a, ap = p - a;
        const float cross = ab.x * ap.y - ab.y * ap.x;
        // A cross product near zero puts p on the edge's line; the dot products keep it between
        // the two ends.
        if (std::fabs(cross) < 1e-6f && Vector2::Dot(ap, ab) >= 0 && Vector2::Dot(ap, ab) <= Vector2::Dot(ab, ab))
            return true;
        // One strict and one non-strict side would double count a shared corner; using > for both
        // ends counts it once, and a level edge is skipped, so b.y - a.y below is not zero.
        if ((a.y > p.y) != (b.y > p.y)) {
            const float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

}  // namespace engine::ui
