#pragma once
// Camera: a view of the scene from its Transform, looking along forward() (+Z) with up() as
// the screen's up and right() as the screen's right. Orthographic (orthographicSize is half
// the visible height in world units) or perspective (fieldOfView is the vertical angle in
// degrees). Screen points are pixels of the Screen with the origin at the top-left and y
// down; their z is the distance from the camera along forward, in world units.
// Enabled cameras draw in increasing `depth`, each the renderers on layers in cullingMask.

#include "platform/engine/Component.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Ref.h"
#include "platform/render/Color.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace Engine {

enum class CameraClear { SolidColor = 0, Nothing = 1 };

// A camera's placement of world points, taken once (Camera::View) for a pass that places
// thousands of objects while neither the camera nor the screen moves. Its sums are the
// camera's own, so a point lands on the same pixel either way.
struct CameraView {
    glm::vec3 position{0.0f};
    glm::vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    glm::vec2 halfScreen{0.0f}; // half the Screen's size, pixels
    bool orthographic = true;
    float pixelsPerUnit = 1; // orthographic: at every depth; perspective: at depth 1
    float nearClipPlane = 0.3f;

    glm::vec3 WorldToView(const glm::vec3& world) const {
        const glm::vec3 d = world - position;
        return {glm::dot(d, right), glm::dot(d, up), glm::dot(d, forward)};
    }
    float PixelsPerUnit(float viewDepth) const {
        return orthographic ? pixelsPerUnit : pixelsPerUnit / std::max(viewDepth, 1e-4f);
    }
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const {
        const glm::vec3 v = WorldToView(world);
        const float ppu = PixelsPerUnit(v.z);
        return {halfScreen.x + v.x * ppu, halfScreen.y - v.y * ppu, v.z};
    }
};

class Camera : public Behaviour {
public:
    bool orthographic = true;
    float orthographicSize = 5;
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    uint32_t cullingMask = 0xFFFFFFFFu; // bit n: layer n
    CameraClear clearFlags = CameraClear::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    template <class B>
    static void Reflect(B& b) {
        b.Field("orthographic", &Camera::orthographic)
            .Field("orthographicSize", &Camera::orthographicSize)
            .Field("fieldOfView", &Camera::fieldOfView)
            .Field("nearClipPlane", &Camera::nearClipPlane)
            .Field("farClipPlane", &Camera::farClipPlane)
            .Field("depth", &Camera::depth)
            .Field("cullingMask", &Camera::cullingMask)
            .Field("clearFlags", &Camera::clearFlags)
            .Field("backgroundColor", &Camera::backgroundColor);
    }

    // The enabled camera tagged "MainCamera", else the enabled camera of lowest depth; nullptr
    // when none is enabled.
    static Camera* main();
    // Enabled cameras in increasing depth (ties: the order they were enabled). Valid until
    // the next camera is enabled or disabled.
    static std::span<Camera* const> allCameras();

    // The camera as it stands now, at the Screen's current size.
    CameraView View() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // From the near plane through the screen point (x, y pixels).
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    // World point → camera space: x right, y up, z forward (world units).
    glm::vec3 WorldToView(const glm::vec3& world) const;
    // Pixels per world unit for something `viewDepth` units in front of the camera.
    float PixelsPerUnit(float viewDepth) const;
    bool SeesLayer(int layer) const { return (cullingMask >> (layer & 31)) & 1u; }

    void OnEnable() override;
    void OnDisable() override;

private:
    static void SortCameras();
    // Perspective: pixels per world unit at depth 1.
    float FocalPixels(float halfHeight) const;
};

} // namespace Engine
