#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;

// A camera's matrices for one frame. Left-handed view: the camera looks
// along its +z, +x is right on screen and +y up; depth maps near..far to
// GL's -1..1.
struct CameraView {
    Matrix4x4 view;
    Matrix4x4 projection;
    Matrix4x4 viewProjection;
    Vector3 position;
    Vector3 right;
    Vector3 up;
    Vector3 forward;

    static CameraView Of(const Camera& camera, float aspect);
    static Matrix4x4 Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane);
};

}  // namespace engine
