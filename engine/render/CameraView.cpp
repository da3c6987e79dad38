/*
 * Builds a camera's view and projection matrices and its world-space axes from its transform and
 * lens settings.
 */
#include "engine/render/CameraView.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

namespace engine {

CameraView CameraView::Of(const Camera& camera, float aspect) {
    const Transform& transform = camera.transform();
    const Quaternion rotation = transform.rotation();
    CameraView view;
    view.position = transform.position();
    view.right = rotation * Vector3::right;
    view.up = rotation * Vector3::up;
    view.forward = rotation * Vector3::forward;
    // The unit scale keeps the object's own scale out of the view.
    view.view = Matrix4x4::TRS(view.position, rotation, Vector3::one).Inverse();
    view.projection = Perspective(camera.fieldOfView, aspect, camera.nearClipPlane, camera.farClipPlane);
    view.viewProjection = view.projection * view.view;
    return view;
}

Matrix4x4 CameraView::Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane) {
    const float focal = 1.0f / std::tan(fieldOfViewDegrees * 0.5f * Mathf::Deg2Rad);
    const float range = farPlane - nearPlane;
    Matrix4x4 m;
    m.At(0, 0) = focal / aspect;
    m.At(1, 1) = focal;
    // With near 1 and far 3 these two entries are 2 and -3: z = 1 gives (2 - 3) / 1 = -1 and z = 3
    // gives (6 - 3) / 3 = 1.
    m.At(2, 2) = (farPlane + nearPlane) / range;
    m.At(2, 3) = -2.0f * farPlane * nearPlane / range;
    // Makes w the depth itself, positive in front because the camera looks along +z.
    m.At(3, 2) = 1.0f;
    m.At(3, 3) = 0.0f;
    return m;
}

}  // namespace engine
