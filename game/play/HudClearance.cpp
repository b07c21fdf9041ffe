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

// Whether the model, in any pose it can show, may reach across into `area`'s columns: from its
// reach bounds, without building its mesh (that of a model off screen is not built for
// drawing). True when the bounds are unknown.
bool MayReachAcross(const DinoBase& dino, const Engine::Camera& camera, const ScreenBox& area) {
    if (!dino.subCharactor || !dino.subCharactor->_skeAnim) return false;
    glm::vec2 lo, hi;
    if (!dino.subCharactor->_skeAnim->ReachBounds(lo, hi)) return true;
    const glm::vec3 feet = dino.transform()->position();
    const float scale = dino.subCharactor->transform()->lossyScale().y;
    const float ppu = ScreenPixelsPerUnit(camera, feet) * std::abs(scale);
    const float x = camera.WorldToScreenPoint(feet).x;
    const float halfWidth = std::max(std::abs(lo.x), std::abs(hi.x)) * ppu;
    return x + halfWidth >= area.min.x && x - halfWidth <= area.max.x;
}

// How much a rough box (FacingBox) may differ from the exact one: a label judged from it
// with this much to spare is judged the same as from the exact box.
ScreenBox WithSlack(const ScreenBox& rough) {
    const glm::vec2 size = rough.max - rough.min;
    return {rough.min - (glm::vec2(4.0f) + 0.1f * size), rough.max + (glm::vec2(4.0f) + 0.1f * size)};
}

bool Inside(const ScreenBox& box, const ScreenBox& area) {
    return box.min.x >= area.min.x && box.max.x <= area.max.x && box.min.y >= area.min.y && box.max.y <= area.max.y;
}

ScreenBox Moved(const ScreenBox& box, glm::vec2 by) { return {box.min + by, box.max + by}; }

// How far a label whose resting box is `resting` must come down (units, negative: up) and
// move sideways (pixels) to lie inside `area`; up at most its own height, and sideways only so
// far that it still overlaps the part of its `model` (drawn box) inside the area: wholly on
// screen while any of the model is, and the label of a model not yet on screen stays off it.
struct LabelNudge {
    float drop = 0, dx = 0;
};
LabelNudge NudgeLabel(const ScreenBox& resting, const ScreenBox& area, float pixelsPerUnit, const ScreenBox& model) {
    LabelNudge n;
    if (!(pixelsPerUnit > 0)) return n;
    n.drop = LabelDropFor(resting.min.y, area.min.y, pixelsPerUnit);
    if (n.drop == 0)
        n.drop = NudgeInto(resting.min.y, resting.max.y, area.min.y, area.max.y, resting.max.y - resting.min.y) /
                 pixelsPerUnit;
    const float half = 0.5f * (resting.max.x - resting.min.x);
    const float lo = std::max(model.min.x, area.min.x) - half, hi = std::min(model.max.x, area.max.x) + half;
    if (model.Empty() || !(lo <= hi - 2 * half)) return n;
    const float centre = 0.5f * (resting.min.x + resting.max.x);
    const float dx = NudgeInto(resting.min.x, resting.max.x, area.min.x, area.max.x, INFINITY);
    n.dx = std::clamp(centre + dx, std::min(lo, centre), std::max(hi, centre)) - centre;
    return n;
}

} // namespace

ScreenBox FacingBox(const Engine::RectTransform& rect, const Engine::Camera& camera, float pixelsPerUnit) {
    const Engine::UiRect r = rect.rect();
    const glm::vec4 centre = rect.localToWorldMatrix() * glm::vec4(r.center(), 0, 1);
    const glm::vec3 p = camera.WorldToScreenPoint(glm::vec3(centre));
    const glm::vec2 half = 0.5f * r.size() * glm::abs(glm::vec2(rect.lossyScale())) * pixelsPerUnit;
    return {glm::vec2(p) - half, glm::vec2(p) + half};
}

ScreenBox LabelArea(float margin) {
    const Engine::Screen::Insets insets = Engine::Screen::safeInsets();
    const glm::vec2 screen = Engine::Screen::size();
    return {{insets.left + margin, insets.top + margin},
            {screen.x - insets.right - margin, screen.y - insets.bottom - margin}};
}

float NudgeInto(float from, float to, float lo, float hi, float limit) {
    float by = 0;
    if (to > hi) by = hi - to;
    if (from + by < lo) by = lo - from;
    limit = std::max(limit, 0.0f);
    return std::clamp(by, -limit, limit);
}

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
    // Where the pieces that show are now (the others cover nothing).
    pieceBoxes_.clear();
    for (const HudPiece& piece : pieces_) {
        const Engine::RectTransform* rect = piece.rect.Get();
        const bool shows = rect && rect->gameObject()->activeInHierarchy() && Shows(piece);
        pieceBoxes_.push_back({shows ? ScreenBoxOf(*rect) : ScreenBox{}, shows});
    }
    protected_.clear();
    if (arena->IsPlaying()) {
        const Engine::Camera* camera = Engine::Camera::main();
        if (ScreenBox me = PlayerBox(); !me.Empty()) protected_.push_back(me.Grown(margin));
        if (const DinoMax1* boss = arena->Boss().Get(); boss && boss->isLive && camera) {
            protected_.push_back(ModelBox(*boss, *camera).Grown(margin));
            protected_.push_back(ScreenBoxOfObject(boss->goLevel.Get()).Grown(margin));
        }
        for (const Engine::Ref<DinoEnemy>& ref : arena->LiveEnemies()) {
            const DinoEnemy* enemy = ref.Get();
            if (!enemy || !enemy->isLive || !enemy->goLevel || !enemy->goLevel->activeInHierarchy()) continue;
            const Engine::RectTransform* rect = Engine::RectTransform::Of(enemy->goLevel->transform());
            if (!rect) continue;
            // Only a label that may lie under a piece matters; most lie plainly clear of all.
            if (camera) {
                const ScreenBox rough =
                    WithSlack(FacingBox(*rect, *camera, ScreenPixelsPerUnit(*camera, enemy->transform()->position())));
                if (!rough.Empty() && std::none_of(pieceBoxes_.begin(), pieceBoxes_.end(),
                                                   [&](const PieceBox& p) { return p.shows && p.box.Overlaps(rough); }))
                    continue;
            }
            if (ScreenBox label = ScreenBoxOf(*rect); !label.Empty()) protected_.push_back(label);
        }
    }
    const float step = fadeSeconds > 0 ? Engine::Time::unscaledDeltaTime() / fadeSeconds : 1.0f;
    for (size_t i = 0; i < pieces_.size(); ++i) {
        HudPiece& piece = pieces_[i];
        Engine::RectTransform* rect = piece.rect.Get();
        if (!rect) continue;
        const bool covers = pieceBoxes_[i].shows && Covers(pieceBoxes_[i].box);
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
    const float worldPixels = ScreenPixelsPerUnit(*camera, me->transform()->position());
    const glm::vec3 scale = glm::abs(me->transform()->lossyScale());
    const float pixelsPerLocal = worldPixels * scale.y, pixelsAcross = worldPixels * scale.x;
    if (pixelsPerLocal <= 0 || pixelsAcross <= 0) return;
    // Where it would be with nothing moved, and how far it must move to stay on.
    const ScreenBox resting = Moved(over, {-me->overheadShift() * pixelsAcross, -me->overheadDrop() * pixelsPerLocal});
    const LabelNudge nudge = NudgeLabel(resting, LabelArea(margin), pixelsPerLocal, ModelBox(*me, *camera));
    me->LowerOverhead(nudge.drop);
    me->ShiftOverhead(nudge.dx / pixelsAcross);
}

void HudClearance::KeepEnemyLabelsOnScreen() {
    const Arena* arena = controller.Get();
    const Engine::Camera* camera = Engine::Camera::main();
    if (!arena || !camera) return;
    const ScreenBox area = LabelArea(margin);
    const glm::vec2 screen = Engine::Screen::size();
    for (const Engine::Ref<DinoEnemy>& ref : arena->LiveEnemies()) {
        DinoEnemy* enemy = ref.Get();
        if (!enemy || !enemy->isLive) continue;
        const Engine::GameObject* go = enemy->goLevel.Get();
        if (!go || !go->activeInHierarchy()) continue;
        const Engine::RectTransform* rect = Engine::RectTransform::Of(go->transform());
        if (!rect) continue;
        // The tier badge sits over the label: it stays on screen with it.
        const Engine::Transform* badge = enemy->LabelBadge();
        const Engine::RectTransform* badgeRect =
            badge && badge->gameObject()->activeInHierarchy() ? Engine::RectTransform::Of(badge) : nullptr;
        const float worldPixels = ScreenPixelsPerUnit(*camera, enemy->transform()->position());
        const glm::vec3 scale = glm::abs(enemy->transform()->lossyScale());
        const float ppu = worldPixels * scale.y, across = worldPixels * scale.x;
        // Where the label and badge would be with nothing moved.
        const glm::vec2 back(-enemy->labelShift() * across, -(enemy->labelDrop() + enemy->labelSpread()) * ppu);
        // Plainly inside the area, as most of a crowd is: nothing moves, and the canvas need not
        // be mapped to know it.
        ScreenBox rough = FacingBox(*rect, *camera, worldPixels);
        if (badgeRect) rough = rough.Union(FacingBox(*badgeRect, *camera, worldPixels));
        const ScreenBox rest = WithSlack(Moved(rough, back));
        if (!rough.Empty() && Inside(rest, area)) {
            enemy->LowerLabel(0);
            enemy->ShiftLabel(0);
            continue;
        }
        // Off the screen wherever the rules below could take it (down to the feet, up its own
        // height, sideways only over its model on screen): nothing to do either.
        if (!rough.Empty()) {
            const float down = (enemy->labelRoomBelow() + enemy->labelDrop()) * ppu, up = rest.max.y - rest.min.y;
            const ScreenBox reach{{rest.min.x, rest.min.y - up}, {rest.max.x, rest.max.y + down}};
            if (reach.max.y < 0 || reach.min.y > screen.y) continue;
            if ((reach.max.x < 0 || reach.min.x > screen.x) && !MayReachAcross(*enemy, *camera, area)) continue;
        }
        // The badge lies under the label: one canvas, mapped once for both.
        const CanvasView view = CanvasView::Of(*rect);
        ScreenBox label = view.BoxOf(*rect);
        if (label.Empty()) continue;
        if (badgeRect) label = label.Union(view.BoxOf(*badgeRect));
        if (!(across > 0)) continue;
        // The model's drawn box matters only to a slide, and only while it may show.
        const ScreenBox resting = Moved(label, back);
        const bool slides = resting.min.x < area.min.x || resting.max.x > area.max.x;
        const ScreenBox model =
            slides && MayReachAcross(*enemy, *camera, area) ? ModelBox(*enemy, *camera) : ScreenBox{};
        const LabelNudge nudge = NudgeLabel(resting, area, ppu, model);
        enemy->LowerLabel(nudge.drop);
        enemy->ShiftLabel(nudge.dx / across);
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
    const float ppu =
        ScreenPixelsPerUnit(*camera, boss->transform()->position()) * std::abs(boss->transform()->lossyScale().y);
    const float belowBy = (boss->LabelHeightAbove() - boss->LabelHeightBelow()) * ppu; // pixels down
    if (boss->labelBelow()) {
        above.min.y -= belowBy;
        above.max.y -= belowBy;
    }
    const ScreenBox area = LabelArea(margin);
    // Sideways: a boss walking in from the edge keeps its label on screen.
    {
        const float ppu = ScreenPixelsPerUnit(*camera, boss->transform()->position());
        const float shift = boss->labelShift() * ppu;
        const float lo = above.min.x - shift, hi = above.max.x - shift;
        float dx = 0;
        if (lo < area.min.x) dx = area.min.x - lo;
        if (hi > area.max.x) dx = area.max.x - hi;
        if (ppu > 0) boss->ShiftLabel(dx / ppu);
    }
    bool hidden = above.min.y < area.min.y;
    for (const HudPiece& piece : pieces_)
        if (const Engine::RectTransform* rect = piece.rect.Get();
            !hidden && rect && rect->gameObject()->activeInHierarchy())
            hidden = ScreenBoxOf(*rect).Overlaps(above);
    // Under the feet only while it stays on screen there: over the head the HUD fades for it.
    if (hidden && above.max.y + belowBy > area.max.y) hidden = false;
    boss->PlaceLabel(hidden);
}

} // namespace Dino
