#include "game/play/HudClearance.h"

#include "framework/ui/ZuLayer.h"
#include "game/play/Arena.h"
#include "game/play/DinoEnemy.h"
#include "game/play/DinoMax1.h"
#include "game/play/DinoMe.h"
#include "game/play/LabelSpacing.h"
#include "game/play/UIHPBar.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasWalk.h"

#include <algorithm>
#include <cmath>

namespace Dino {

namespace {

// A piece covering more than this share of the screen is an overlay (the hit flash, the pause
// veil), not something that could sit on the player.
constexpr float kOverlayShare = 0.5f;

// The model's drawn box: its mesh bounds on screen over the feet at `feet`.
ScreenBox ModelBox(const DinoBase& dino, const Engine::Camera& camera) {
    if (!dino.subCharactor || !dino.subCharactor->_skeAnim) return {};
    const glm::vec3 feet = dino.transform()->position();
    const Engine::SkeletonMesh& mesh = dino.subCharactor->_skeAnim->CurrentMesh();
    const Engine::Transform* model = dino.subCharactor->transform();
    const float scale = model->lossyScale().y;
    const float ppu = ScreenPixelsPerUnit(camera, feet) * std::abs(scale);
    const glm::vec3 p = camera.WorldToScreenPoint(feet);
    const float halfWidth = std::max(std::abs(mesh.boundsMin.x), std::abs(mesh.boundsMax.x)) * ppu;
    return {{p.x - halfWidth, p.y - mesh.boundsMax.y * ppu}, {p.x + halfWidth, p.y - mesh.boundsMin.y * ppu}};
}

} // namespace

float ScreenPixelsPerUnit(const Engine::Camera& camera, glm::vec3 at) {
    const glm::vec3 a = camera.WorldToScreenPoint(at);
    const glm::vec3 b = camera.WorldToScreenPoint(at + camera.transform()->up());
    return std::abs(a.y - b.y);
}

float LabelDropFor(float top, float margin, float pixelsPerUnit) {
    if (!(pixelsPerUnit > 0)) return 0;
    return std::max(0.0f, (margin - top) / pixelsPerUnit);
}

ScreenBox ScreenBoxOf(const Engine::RectTransform& rect) { return CanvasView::Of(rect).BoxOf(rect); }

ScreenBox ScreenBoxOfObject(const Engine::GameObject* go) {
    if (!go || !go->activeInHierarchy()) return {};
    const Engine::RectTransform* rect = Engine::RectTransform::Of(go->transform());
    return rect ? ScreenBoxOf(*rect) : ScreenBox{};
}

CanvasView CanvasView::Of(const Engine::RectTransform& rect) {
    Engine::Canvas* canvas = Engine::CanvasOf(*rect.gameObject());
    if (canvas) canvas = canvas->rootCanvas();
    if (!canvas) return {};
    CanvasView view;
    bool visible = true;
    view.toScreen_ = canvas->CanvasToScreen(&visible);
    if (!visible) return {};
    view.worldToCanvas_ = canvas->transform()->worldToLocalMatrix();
    view.shows_ = true;
    return view;
}

ScreenBox CanvasView::BoxOf(const Engine::RectTransform& rect) const {
    if (!shows_) return {};
    const glm::mat4 m = worldToCanvas_ * rect.localToWorldMatrix();
    const Engine::UiRect r = rect.rect();
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (glm::vec2 corner : {r.min, r.max, glm::vec2(r.min.x, r.max.y), glm::vec2(r.max.x, r.min.y)}) {
        const glm::vec4 c = m * glm::vec4(corner, 0, 1);
        const glm::vec2 p = toScreen_.Map({c.x, c.y});
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo, hi};
}

ScreenBox HudClearance::PlayerBox() const {
    const Arena* arena = controller.Get();
    const DinoMe* me = arena ? arena->Player().Get() : nullptr;
    const Engine::Camera* camera = Engine::Camera::main();
    if (!me || !camera || !me->gameObject()->activeInHierarchy()) return {};
    ScreenBox box = ModelBox(*me, *camera);
    box = box.Union(ScreenBoxOfObject(me->goLevel.Get()));
    if (me->uiHPBar) box = box.Union(ScreenBoxOfObject(me->uiHPBar->gameObject()));
    return box;
}

void HudClearance::Collect(ZuSdk::ZuLayer& hud) {
    pieces_.clear();
    Engine::Transform* root = hud.transform();
    if (Engine::Transform* content = root->Find("Content")) root = content;
    const glm::vec2 screen = Engine::Screen::size();
    for (int i = 0; i < root->childCount(); ++i) {
        auto* rect = dynamic_cast<Engine::RectTransform*>(root->GetChild(i));
        if (!rect) continue;
        const ScreenBox box = ScreenBoxOf(*rect);
        const glm::vec2 size = box.max - box.min;
        if (size.x * size.y > kOverlayShare * screen.x * screen.y) continue;
        HudPiece piece;
        piece.rect = rect;
        Engine::GameObject* go = rect->gameObject();
        for (Engine::Graphic* g : go->GetComponentsInChildren<Engine::Graphic>(true)) piece.graphics.emplace_back(g);
        // The HUD fades the streak through its own group and animates buttons; fading their
        // children leaves both alone (nested groups multiply).
        if (go->GetComponent<Engine::CanvasGroup>() || go->GetComponent<Engine::Animator>()) {
            for (int k = 0; k < rect->childCount(); ++k) {
                Engine::GameObject* child = rect->GetChild(k)->gameObject();
                if (child->GetComponent<Engine::CanvasGroup>() || child->GetComponent<Engine::Animator>()) continue;
                piece.groups.emplace_back(child->AddComponent<Engine::CanvasGroup>());
            }
        } else {
            piece.groups.emplace_back(go->AddComponent<Engine::CanvasGroup>());
        }
        pieces_.push_back(std::move(piece));
    }
}

bool HudClearance::Shows(const HudPiece& piece) {
    for (const Engine::Ref<Engine::Graphic>& ref : piece.graphics)
        if (const Engine::Graphic* g = ref.Get(); g && g->isActiveAndEnabled() && g->color.a > 0) return true;
    return false;
}

bool HudClearance::Covers(const ScreenBox& piece) const {
    for (const ScreenBox& p : protected_)
        if (piece.Overlaps(p)) return true;
    return false;
}

void HudClearance::LateUpdate() {
    const Arena* arena = controller.Get();
    if (!arena) return;
    KeepPlayerLabelOnScreen();
    KeepEnemyLabelsOnScreen();
    KeepBossLabelClear();
    if (LabelSpacing* s = spacing.Get()) s->Apply(*arena, margin);
    ZuSdk::ZuLayer* hud = arena->HudLayer();
    if (!hud || !hud->gameObject()->activeInHierarchy()) return;
    if (hud != hud_.Get()) {
        hud_ = hud;
        Collect(*hud);
    }
    protected_.clear();
    if (arena->IsPlaying()) {
        const Engine::Camera* camera = Engine::Camera::main();
        if (ScreenBox me = PlayerBox(); !me.Empty()) protected_.push_back(me.Grown(margin));
        if (const DinoMax1* boss = arena->Boss().Get(); boss && boss->isLive && camera) {
            protected_.push_back(ModelBox(*boss, *camera).Grown(margin));
            protected_.push_back(ScreenBoxOfObject(boss->goLevel.Get()).Grown(margin));
        }
        for (const Engine::Ref<DinoEnemy>& ref : arena->LiveEnemies())
            if (const DinoEnemy* enemy = ref.Get(); enemy && enemy->isLive)
                if (ScreenBox label = ScreenBoxOfObject(enemy->goLevel.Get()); !label.Empty())
                    protected_.push_back(label);
    }
    const float step = fadeSeconds > 0 ? Engine::Time::unscaledDeltaTime() / fadeSeconds : 1.0f;
    for (HudPiece& piece : pieces_) {
        Engine::RectTransform* rect = piece.rect.Get();
        if (!rect) continue;
        const bool covers = rect->gameObject()->activeInHierarchy() && Shows(piece) && Covers(ScreenBoxOf(*rect));
        const float target = covers ? fadedAlpha : 1.0f;
        if (piece.alpha == target) continue;
        const float delta = (1.0f - fadedAlpha) * step;
        piece.alpha =
            piece.alpha < target ? std::min(target, piece.alpha + delta) : std::max(target, piece.alpha - delta);
        for (const Engine::Ref<Engine::CanvasGroup>& group : piece.groups)
            if (Engine::CanvasGroup* g = group.Get()) g->alpha = piece.alpha;
    }
}

void HudClearance::KeepPlayerLabelOnScreen() {
    DinoMe* me = controller ? controller->Player().Get() : nullptr;
    const Engine::Camera* camera = Engine::Camera::main();
    if (!me || !camera || !me->gameObject()->activeInHierarchy()) return;
    ScreenBox over = ScreenBoxOfObject(me->goLevel.Get());
    if (me->uiHPBar) over = over.Union(ScreenBoxOfObject(me->uiHPBar->gameObject()));
    if (me->imgIconBonus) over = over.Union(ScreenBoxOfObject(me->imgIconBonus->gameObject()));
    if (over.Empty()) return;
    const float pixelsPerLocal =
        ScreenPixelsPerUnit(*camera, me->transform()->position()) * std::abs(me->transform()->lossyScale().y);
    if (pixelsPerLocal <= 0) return;
    // Where the top would be with nothing lowered, and how far it must come down to stay on.
    const float baseTop = over.min.y - me->overheadDrop() * pixelsPerLocal;
    me->LowerOverhead(LabelDropFor(baseTop, margin, pixelsPerLocal));
}

void HudClearance::KeepEnemyLabelsOnScreen() {
    const Arena* arena = controller.Get();
    const Engine::Camera* camera = Engine::Camera::main();
    if (!arena || !camera) return;
    for (const Engine::Ref<DinoEnemy>& ref : arena->LiveEnemies()) {
        DinoEnemy* enemy = ref.Get();
        if (!enemy || !enemy->isLive) continue;
        const Engine::GameObject* go = enemy->goLevel.Get();
        if (!go || !go->activeInHierarchy()) continue;
        const Engine::RectTransform* rect = Engine::RectTransform::Of(go->transform());
        if (!rect) continue;
        // The badge lies under the label: one canvas, mapped once for both.
        const CanvasView view = CanvasView::Of(*rect);
        ScreenBox label = view.BoxOf(*rect);
        if (label.Empty()) continue;
        // The tier badge sits over the label: it stays on screen with it.
        if (const Engine::Transform* badge = enemy->LabelBadge(); badge && badge->gameObject()->activeInHierarchy())
            if (const Engine::RectTransform* badgeRect = Engine::RectTransform::Of(badge))
                label = label.Union(view.BoxOf(*badgeRect));
        const float ppu =
            ScreenPixelsPerUnit(*camera, enemy->transform()->position()) * std::abs(enemy->transform()->lossyScale().y);
        const float baseTop = label.min.y - (enemy->labelDrop() + enemy->labelSpread()) * ppu;
        enemy->LowerLabel(LabelDropFor(baseTop, margin, ppu));
    }
}

void HudClearance::KeepBossLabelClear() {
    DinoMax1* boss = controller ? controller->Boss().Get() : nullptr;
    if (!boss || !boss->isLive || !boss->goLevel) return;
    const Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return;
    // Judge the place over the head even while the label hangs below the feet.
    ScreenBox above = ScreenBoxOfObject(boss->goLevel.Get());
    if (above.Empty()) return;
    if (boss->labelBelow()) {
        const float ppu =
            ScreenPixelsPerUnit(*camera, boss->transform()->position()) * std::abs(boss->transform()->lossyScale().y);
        const float shift = (boss->LabelHeightAbove() - boss->LabelHeightBelow()) * ppu;
        above.min.y -= shift;
        above.max.y -= shift;
    }
    // Sideways: a boss walking in from the edge keeps its label on screen.
    {
        const float ppu = ScreenPixelsPerUnit(*camera, boss->transform()->position());
        const float shift = boss->labelShift() * ppu;
        const float lo = above.min.x - shift, hi = above.max.x - shift;
        const float width = Engine::Screen::size().x;
        float dx = 0;
        if (lo < margin) dx = margin - lo;
        if (hi > width - margin) dx = (width - margin) - hi;
        if (ppu > 0) boss->ShiftLabel(dx / ppu);
    }
    bool hidden = above.min.y < margin;
    for (const HudPiece& piece : pieces_)
        if (const Engine::RectTransform* rect = piece.rect.Get();
            !hidden && rect && rect->gameObject()->activeInHierarchy())
            hidden = ScreenBoxOf(*rect).Overlaps(above);
    boss->PlaceLabel(hidden);
}

} // namespace Dino
