/*
 * Turns a collider's settings and its object's world scale into a Bullet shape, a volume and an
 * offset, all stored in the proxy. Build clears the old shape, picks the builder by the collider's
 * concrete type, and the solid builders finish through Place. Meshes take a separate path that can
 * fail, in which case the proxy keeps neither shape nor mesh.
 */
#include "engine/physics/ColliderShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Triangles with less area than this (m²) are degenerate.
constexpr float kMinTriangleArea = 1e-10f;

Vector3 Magnitudes(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

float SphereVolume(float radius) {
    return 4.0f / 3.0f * kPi * radius * radius * radius;
}

void Place(ColliderProxy& proxy, std::unique_ptr<btCollisionShape> shape, const Vector3& scaledCenter,
           float volume) {
    proxy.shape = std::move(shape);
    proxy.volume = volume;
    // The offset never needs a rotation, because a capsule's direction is expressed by the shape
    // class instead.
    proxy.localOffset = btTransform(btQuaternion::getIdentity(), ToBullet(scaledCenter));
}

void BuildBox(ColliderProxy& proxy, const BoxCollider& box, const Vector3& scale) {
    // Mirrored objects have negative scale, which must not reach the extents, while the center
    // keeps the sign so that it moves to the mirrored side. Size (2, 1, 4) at scale (1, -2, 1)
    // gives half extents (1, 1, 2) and volume 16.
    const Vector3 half = Vector3::Scale(box.size(), Magnitudes(scale)) * 0.5f;
    Place(proxy, std::make_unique<btBoxShape>(ToBullet(half)), Vector3::Scale(box.center(), scale),
          8.0f * half.x * half.y * half.z);
}

void BuildSphere(ColliderProxy& proxy, const SphereCollider& sphere, const Vector3& scale) {
    const Vector3 size = Magnitudes(scale);
    // A sphere cannot be stretched, so the largest axis scale wins: radius 0.5 at scale (1, 3, 2)
    // becomes 1.5.
    const float radius = sphere.radius() * std::max({size.x, size.y, size.z});
    Place(proxy, std::make_unique<btSphereShape>(radius), Vector3::Scale(sphere.center(), scale),
          SphereVolume(radius));
}

std::unique_ptr<btCollisionShape> CapsuleAlong(CapsuleCollider::Axis axis, float radius, float cylinder) {
    switch (axis) {
        case CapsuleCollider::Axis::X:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case CapsuleCollider::Axis::Z:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        case CapsuleCollider::Axis::Y:
            break;
    }
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

void BuildCapsule(ColliderProxy& proxy, const CapsuleCollider& capsule, const Vector3& scale) {
    const Vector3 size = Magnitudes(scale);
    const int along = static_cast<int>(capsule.direction());
    // The modulo wraps to the two axes across the capsule: along 2 gives 0 and 1.
    const float across = std::max(size[(along + 1) % 3], size[(along + 2) % 3]);
    const float radius = capsule.radius() * across;
    // Bullet's capsule height excludes the round caps, so both radii come off. Height 2 with
    // radius 0.5 leaves a cylinder of 1; height 0.8 would go negative and is clamped to 0, leaving
    // a sphere.
    const float cylinder = std::max(capsule.height() * size[along] - 2.0f * radius, 0.0f);
    Place(proxy, CapsuleAlong(capsule.direction(), radius, cylinder), Vector3::Scale(capsule.center(), scale),
          kPi * radius * radius * cylinder + SphereVolume(radius));
}

bool Refuse(const Collider& collider, const std::string& why) {
    Log::Error("MeshCollider on '" + collider.name() + "' " + why + "; it stays out of the physics world");
    return false;
}

bool BuildMesh(ColliderProxy& proxy, const MeshCollider& mesh, const Vector3& scale, bool onBody) {
    const auto& vertices = mesh.vertices();
    const auto& indices = mesh.indices();
    if (indices.size() < 3) {
        return false;  // not given yet, or logged when it was given
    }
    if (onBody) {
        return Refuse(mesh, "is part of a Rigidbody, and triangle meshes can only be static");
    }
    auto triangles = std::make_unique<btTriangleMesh>();
    // One or two leftover indices at the end are ignored: 7 indices make two triangles.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (std::max({indices[i], indices[i + 1], indices[i + 2]}) >= vertices.size()) {
            return Refuse(mesh,
                          "has a triangle index past its " + std::to_string(vertices.size()) + " vertices");
        }
        const Vector3 a = Vector3::Scale(vertices[indices[i]], scale);
        const Vector3 b = Vector3::Scale(vertices[indices[i + 1]], scale);
        const Vector3 c = Vector3::Scale(vertices[indices[i + 2]], scale);
        // The cross product's length is twice the triangle's area, hence the doubled limit below.
        // The finite check also drops triangles with NaN or infinite corners.
        const float doubleArea = Vector3::Cross(b - a, c - a).Magnitude();
        if (std::isfinite(doubleArea) && doubleArea > 2.0f * kMinTriangleArea) {
            triangles->addTriangle(ToBullet(a), ToBullet(b), ToBullet(c));
        }
    }
    if (triangles->getNumTriangles() == 0) {
        return Refuse(mesh, "has no usable triangles");
    }
    // The proxy must own the triangles before the shape is built, since the shape keeps a pointer
    // to them. Scale is already in the vertices, so the offset stays zero.
    proxy.mesh = std::move(triangles);
    // Uncompressed bounds: short rays onto the river ran about a third faster.
    constexpr bool kCompressBounds = false;
    Place(proxy, std::make_unique<btBvhTriangleMeshShape>(proxy.mesh.get(), kCompressBounds), Vector3::zero,
          0.0f);
    return true;
}

}  // namespace

bool ColliderShapes::Build(ColliderProxy& proxy, bool onBody) {
    // The shape goes first because a mesh shape refers to the triangles in proxy.mesh.
    proxy.shape.reset();
    proxy.mesh.reset();
    const Collider& collider = proxy.collider;
    const Vector3 scale = collider.transform().lossyScale();
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        BuildBox(proxy, *box, scale);
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        BuildSphere(proxy, *sphere, scale);
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        BuildCapsule(proxy, *capsule, scale);
    } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
        return BuildMesh(proxy, *mesh, scale, onBody);
    }
    // A collider type without a builder ends here with the shape still null, and so reports false.
    return proxy.shape != nullptr;
}

}  // namespace engine
