#include "platform/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.h"

namespace {
constexpr float kDeg = 3.14159265358979f / 180.0f;
}

glm::vec3 Camera::position() const {
    return gameObject().position();
}

float Camera::aspect() const {
    return viewportH > 0 ? static_cast<float>(viewportW) / static_cast<float>(viewportH) : 1.0f;
}

glm::vec3 Camera::forward() const {
    const float p = pitchDeg * kDeg, y = yawDeg * kDeg;
    return {std::sin(y) * std::cos(p), -std::sin(p), std::cos(y) * std::cos(p)};
}

// Level to the right of the view direction; +x when looking along +z.
glm::vec3 Camera::right() const {
    const float y = yawDeg * kDeg;
    return {std::cos(y), 0.0f, -std::sin(y)};
}

glm::vec3 Camera::up() const {
    return glm::cross(forward(), right());
}

// World to eye space as the projection expects it: x along right(), y along up(), looking down -z. With +x
// on the screen's right while looking along +z, this is a mirror of a right-handed look-at.
glm::mat4 Camera::view() const {
    const glm::vec3 eye = position(), r = right(), u = up(), f = forward();
    glm::mat4 m(1.0f);
    for (int i = 0; i < 3; ++i) {
        m[i][0] = r[i];
        m[i][1] = u[i];
        m[i][2] = -f[i];
    }
    m[3] = glm::vec4(-glm::dot(r, eye), -glm::dot(u, eye), glm::dot(f, eye), 1.0f);
    return m;
}

glm::mat4 Camera::projection() const {
    return glm::perspective(fovDeg * kDeg, aspect(), nearClip, farClip);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& p) const {
    const glm::vec3 d = p - position();
    const float z = glm::dot(d, forward());
    const float t = std::tan(fovDeg * kDeg * 0.5f);
    // Points on the camera plane have no screen position; keep them finite.
    const float zz = std::fabs(z) < 1e-6f ? 1e-6f : z;
    const float nx = glm::dot(d, right()) / (zz * t * aspect());
    const float ny = glm::dot(d, up()) / (zz * t);
    return {(nx + 1.0f) * 0.5f * static_cast<float>(viewportW),
            (ny + 1.0f) * 0.5f * static_cast<float>(viewportH), z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& s) const {
    const float t = std::tan(fovDeg * kDeg * 0.5f);
    const float nx = 2.0f * s.x / static_cast<float>(viewportW > 0 ? viewportW : 1) - 1.0f;
    const float ny = 2.0f * s.y / static_cast<float>(viewportH > 0 ? viewportH : 1) - 1.0f;
    const glm::vec3 dir = forward() + right() * (nx * t * aspect()) + up() * (ny * t);
    return position() + dir * s.z;
}

void Camera::ScreenPointToRay(glm::vec2 s, glm::vec3& origin, glm::vec3& dir) const {
    origin = ScreenToWorldPoint({s.x, s.y, nearClip});
    dir = glm::normalize(ScreenToWorldPoint({s.x, s.y, 1.0f}) - position());
}
