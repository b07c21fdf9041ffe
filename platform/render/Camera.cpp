/*
 * Keeps the enabled cameras in one depth-sorted list and maps points between world space and
 * screen pixels. OnEnable and OnDisable maintain the list, and allCameras sorts it again on each
 * request. Both directions of the mapping use the Transform's axes and a pixels-per-unit scale
 * chosen by the point's depth. View copies the same values for repeated use.
 */
#include "platform/render/Camera.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

} // namespace

void Camera::SortCameras() {
    // Insertion sort: stable, in place (std::stable_sort may allocate), and the list is short
    // and almost always sorted already.
    auto& cams = Enabled();
    for (size_t i = 1; i < cams.size(); ++i)
        for (size_t j = i; j > 0 && cams[j]->depth < cams[j - 1]->depth; --j) std::swap(cams[j], cams[j - 1]);
}

// Cameras are raw pointers in the list only while enabled: OnDisable (which runs before any
// destruction) takes them out again.
void Camera::OnEnable() {
    Enabled().push_back(this);
    SortCameras();
}

void Camera::OnDisable() { std::erase(Enabled(), this); }

// Sorts the shared list in place, so a span taken earlier shows the new order too.
std::span<Camera* const> Camera::allCameras() {
    SortCameras(); // depth may have changed since the camera was enabled
    return Enabled();
}

Camera* Camera::main() {
    auto cams = allCameras();
    for (Camera* c : cams)
        if (c->CompareTag("MainCamera")) return c;
    return cams.empty() ? nullptr : cams.front();
}

CameraView Camera::View() const {
    const Transform* t = transform();
    CameraView v;
    v.position = t->position();
    v.right = t->right();
    v.up = t->up();
    v.forward = t->forward();
    v.halfScreen = 0.5f * Screen::size();
    v.orthographic = orthographic;
    const float halfHeight = 0.5f * static_cast<float>(Screen::height());
    // With a Screen 1080 high, orthographicSize 5 gives 540 / 5 = 108 pixels per unit; a 60 degree
    // fieldOfView gives 540 / tan(30°), about 935, at depth 1.
    v.pixelsPerUnit = orthographic ? halfHeight / std::max(orthographicSize, 1e-6f) : FocalPixels(halfHeight);
    v.nearClipPlane = nearClipPlane;
    return v;
}

glm::vec3 Camera::WorldToView(const glm::vec3& world) const {
    const Transform* t = transform();
    const glm::vec3 d = world - t->position();
    return {glm::dot(d, t->right()), glm::dot(d, t->up()), glm::dot(d, t->forward())};
}

float Camera::PixelsPerUnit(float viewDepth) const {
    const float halfHeight = 0.5f * static_cast<float>(Screen::height());
    if (orthographic) return halfHeight / std::max(orthographicSize, 1e-6f);
    // A point at or behind the camera gets the scale of depth 0.0001, large but finite, so callers
    // must check the depth themselves.
    return FocalPixels(halfHeight) / std::max(viewDepth, 1e-4f);
}

float Camera::FocalPixels(float halfHeight) const {
    // The clamp keeps the half angle within 0.5 to 89.5 degrees, away from a zero tangent and from
    // the unbounded one at 90.
    return halfHeight / std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToView(world);
    const float ppu = PixelsPerUnit(v.z);
    const glm::vec2 half = 0.5f * Screen::size();
    return {half.x + v.x * ppu, half.y - v.y * ppu, v.z};
}

// Undoes WorldToScreenPoint by dividing by the scale for the same depth. At 108 pixels per unit, a
// point 216 pixels right of centre lies 2 units along right().
glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const float ppu = PixelsPerUnit(screen.z);
    const glm::vec2 half = 0.5f * Screen::size();
    const float vx = (screen.x - half.x) / ppu, vy = (half.y - screen.y) / ppu;
    const Transform* t = transform();
    return t->position() + t->right() * vx + t->up() * vy + t->forward() * screen.z;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    Ray r;
    r.origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    if (orthographic) {
        r.direction = transform()->forward();
    } else {
        // Runs from the eye through the near-plane point, so nearClipPlane must be positive for
        // the ray to point forward.
        r.direction = glm::normalize(r.origin - transform()->position());
    }
    return r;
}

} // namespace Engine
