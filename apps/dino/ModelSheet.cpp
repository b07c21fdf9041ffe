/*
 * Draws the character models in a grid on one picture, using a camera and a label canvas that it
 * builds itself. The work takes two passes around runtime.Frame(): the first places backgrounds,
 * labels and frozen models, and the second scales each model by the bounds of its posed mesh,
 * which are read only after that frame. Sheet positions are worked out in pixels with y down and
 * converted to world units or canvas coordinates where they are used.
 */
#include "apps/dino/ModelSheet.h"

#include "apps/dino/Presentation.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Template.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <vector>

namespace Dino {
namespace {

constexpr const char* kAnimations[3] = {"Idle", "Move", "Die"};
constexpr float kAnimationSeconds[3] = {0.3f, 0.15f, 0.4f}; // mid-breath, mid-stride, falling
constexpr int kCellPx = 240;
constexpr float kPixelsPerUnit = 100;
constexpr int kHeaderPx = 90;
// Each character takes three neighbouring cells, one per animation, so two characters make six
// columns.
constexpr int kCharactersPerRow = 2;

// Gives 22 ids in sheet order, 1001 to 1011 and then 2001 to 2011; the thousands digit is the
// look.
std::vector<int> CharacterIds() {
    std::vector<int> ids;
    for (int look = 1; look <= 2; ++look)
        for (int species = 1; species <= 11; ++species) ids.push_back(look * 1000 + species);
    return ids;
}

// Returns the first mesh source found under the root, or null. The search goes through Behaviour
// and a cast, so whichever component implements the source is found.
Engine::SkeletonMeshSource* SourceIn(Engine::GameObject& root) {
    for (auto* b : root.GetComponentsInChildren<Engine::Behaviour>())
        if (auto* s = dynamic_cast<Engine::SkeletonMeshSource*>(b)) return s;
    return nullptr;
}

// Takes the centre in sheet pixels with y down and anchors to the canvas's lower left corner, so y
// is flipped: a centre 45 px from the top of a 2730 px sheet lands at 2685.
Engine::Text* Label(Engine::Transform* canvas, const std::string& text, glm::vec2 centerPx, glm::vec2 sheetPx,
                    float size, const Engine::Color& color) {
    auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>("Label", canvas);
    auto* rt = static_cast<Engine::RectTransform*>(go->transform());
    rt->anchorMin = rt->anchorMax = glm::vec2(0, 0);
    rt->sizeDelta = {static_cast<float>(kCellPx) - 12, size * 1.4f};
    rt->SetAnchoredPosition({centerPx.x, sheetPx.y - centerPx.y});
    auto* t = go->AddComponent<Engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = true;
    t->color = color;
    t->outlineWidth = size * 0.12f;
    return t;
}

} // namespace

bool ModelSheet::Write(Engine::Runtime& runtime, Presentation& presentation, const std::filesystem::path& file,
                       std::string& error) {
    const std::vector<int> ids = CharacterIds();
    const int columns = kCharactersPerRow * 3;
    // Rounds up so that an odd last character still gets a row: (22 + 2 - 1) / 2 = 11.
    const int rows = static_cast<int>((ids.size() + kCharactersPerRow - 1) / kCharactersPerRow);
    // With 22 characters this is 6 * 240 = 1440 px wide and 11 * 240 + 90 = 2730 px high.
    const glm::vec2 sheetPx(columns * kCellPx, rows * kCellPx + kHeaderPx);
    presentation.EnsureCapturable(static_cast<int>(sheetPx.x), static_cast<int>(sheetPx.y));

    // A straight-on orthographic camera: world units are kPixelsPerUnit pixels, y up, the
    // sheet's top-left corner at the origin.
    auto* camGo = Engine::GameObject::Create("SheetCamera");
    auto* cam = camGo->AddComponent<Engine::Camera>();
    cam->orthographic = true;
    // The orthographic size is half the visible height, so 2730 px give 13.65 units and the sheet
    // fills the view from top to bottom.
    cam->orthographicSize = 0.5f * sheetPx.y / kPixelsPerUnit;
    cam->backgroundColor = Engine::Color(0.16f, 0.20f, 0.27f);
    camGo->transform()->SetPosition({0.5f * sheetPx.x / kPixelsPerUnit, -0.5f * sheetPx.y / kPixelsPerUnit, -10});
    auto* canvasGo = Engine::GameObject::CreateWith<Engine::RectTransform>("SheetLabels");
    canvasGo->AddComponent<Engine::Canvas>()->sortingOrder = 10;
    Label(canvasGo->transform(), "Model sheet: Idle / Move / Die", {sheetPx.x / 2, kHeaderPx / 2.0f}, sheetPx, 44,
          Engine::Color(1, 0.85f, 0.3f))
        ->rectTransform()
        ->sizeDelta.x = sheetPx.x;

    struct Placed {
        Engine::GameObject* model;
        glm::vec2 cellCenter; // world
    };
    // Remembers the models for the fitting pass; cells without a model get no entry.
    std::vector<Placed> placed;
    for (size_t i = 0; i < ids.size(); ++i) {
        const int id = ids[i];
        // Index 3 (id 1004) gives row 1 and group 1, so its cells are columns 3 to 5.
        const int row = static_cast<int>(i) / kCharactersPerRow, group = static_cast<int>(i) % kCharactersPerRow;
        auto tmpl = Engine::Resources::Load<Engine::Template>("Dino/Dino" + std::to_string(id));
        if (!tmpl)
            Engine::Log::Warning("Model sheet: no model Dino/Dino" + std::to_string(id) + "; its cells stay empty");
        for (int a = 0; a < 3; ++a) {
            const int col = group * 3 + a;
            const glm::vec2 centerPx(col * kCellPx + kCellPx / 2.0f, kHeaderPx + row * kCellPx + kCellPx / 2.0f);
            // World y is negated because the sheet hangs below the origin: the first cell's centre
            // at (120, 210) px becomes (1.2, -2.1).
            const glm::vec2 center(centerPx.x / kPixelsPerUnit, -centerPx.y / kPixelsPerUnit);
            auto* cell = Engine::GameObject::Create("Cell");
            cell->transform()->SetPosition({center.x, center.y, 5});
            auto* bg = cell->AddComponent<Engine::ShapeRenderer>();
            bg->size = glm::vec2((kCellPx - 10) / kPixelsPerUnit);
            bg->cornerRadius = 0.18f;
            bg->color = id >= 2000 ? Engine::Color(0.33f, 0.25f, 0.45f) : Engine::Color(0.27f, 0.40f, 0.33f);
            bg->outlineWidth = 0.05f;
            bg->outlineColor = Engine::Color(0.08f, 0.1f, 0.14f);
            bg->sortingOrder = -100;
            const std::string label = std::to_string(id) + " " + kAnimations[a];
            Label(canvasGo->transform(), tmpl ? label : std::to_string(id) + " missing",
                  centerPx + glm::vec2(0, kCellPx * 0.38f), sheetPx, 26, Engine::Color(1, 1, 1));
            if (!tmpl) continue;
            Engine::GameObject* model = Engine::Instantiate(*tmpl);
            model->transform()->SetPosition({center.x, center.y, 0});
            if (auto* anim = model->GetComponentInChildren<Engine::SkeletonAnimation>()) {
                anim->autoUpdate = false; // frozen at the chosen moment
                // Idle and Move loop, while Die plays once. The time is advanced only when the
                // animation was set.
                if (anim->SetAnimation(0, kAnimations[a], a != 2)) anim->Advance(kAnimationSeconds[a]);
            } else {
                Engine::Log::Warning("Model sheet: Dino" + std::to_string(id) + " has no SkeletonAnimation");
            }
            placed.push_back({model, center});
        }
    }

    runtime.Frame(); // models wake up and pose
    // Fit each model into its cell, feet on the cell's lower part.
    const float room = (kCellPx - 70) / kPixelsPerUnit;
    // Room is 1.7 units, and the smaller ratio keeps the proportions: a mesh 2 wide and 3.4 high
    // gets min(0.85, 0.5) = 0.5.
    for (const Placed& p : placed) {
        Engine::SkeletonMeshSource* source = SourceIn(*p.model);
        if (!source) continue;
        const Engine::SkeletonMesh& mesh = source->CurrentMesh();
        const glm::vec2 size = mesh.boundsMax - mesh.boundsMin;
        // Empty bounds would divide by zero below, so such a model stays at its cell's centre,
        // unscaled.
        if (size.x <= 0 || size.y <= 0) continue;
        const float k = std::min(room / size.x, room / size.y);
        Engine::Transform* t = p.model->transform();
        t->SetLocalScale(glm::vec3(k));
        // The mesh need not be centred on its origin, so the scaled middle of its bounds is
        // subtracted to centre it across the cell.
        const float midX = 0.5f * (mesh.boundsMin.x + mesh.boundsMax.x) * k;
        // Puts the scaled lower edge 0.85 - 0.12 = 0.73 units below the cell's centre, whatever
        // the model's height, so all fitted feet in a row line up above the labels.
        t->SetPosition({p.cellCenter.x - midX, p.cellCenter.y - 0.5f * room - mesh.boundsMin.y * k + 0.12f, 0});
    }
    // Runs another frame with the new scales and positions before the picture is taken.
    runtime.Frame();
    return presentation.ScreenshotNow(file, error);
}

} // namespace Dino
