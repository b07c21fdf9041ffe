#include "game/play/LabelSpacing.h"

#include "game/play/Arena.h"
#include "game/play/DinoEnemy.h"
#include "game/play/DinoMax1.h"
#include "game/play/DinoMe.h"
#include "game/play/ThreatMarker.h"
#include "game/play/UIHPBar.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Dino {

namespace {

// Advance of the label font's bold letters, digits and stars, in ems: "Lv.12" is about three
// ems wide. Measuring the glyphs would mean rendering them; an estimate a little on the wide
// side keeps labels apart just as well.
constexpr float kEmPerChar = 0.66f;
constexpr float kLineEms = 1.15f;

std::size_t CodePoints(const std::string& s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// What a centred text draws on screen, given its rectangle's box on screen and its size in
// canvas units: the box narrowed to the text's extent.
ScreenBox InkIn(const ScreenBox& box, glm::vec2 size, const Engine::Text& text) {
    if (box.Empty() || !(size.x > 0) || !(size.y > 0)) return box;
    const float pixels = (box.max.x - box.min.x) / size.x; // per canvas unit
    const glm::vec2 ink(std::min(size.x, float(CodePoints(text.text)) * kEmPerChar * text.fontSize),
                        std::min(size.y, kLineEms * text.fontSize));
    const glm::vec2 half = 0.5f * (ink + glm::vec2(2 * text.outlineWidth)) * pixels;
    const glm::vec2 centre = 0.5f * (box.min + box.max);
    return {centre - half, centre + half};
}

bool Shows(const Engine::Text* text) { return text && text->isActiveAndEnabled() && !text->text.empty(); }

// The label of a dinosaur with its tier badge, as drawn.
ScreenBox LabelBox(const DinoBase& dino, const ThreatMarker* marker, const Engine::Camera& camera,
                   float pixelsPerUnit) {
    if (!dino.goLevel || !dino.goLevel->activeInHierarchy()) return {};
    const Engine::Text* text = dino.txtLevel.Get();
    const Engine::RectTransform* rect = text ? Engine::RectTransform::Of(text->transform()) : nullptr;
    if (!rect) return ScreenBoxOfObject(dino.goLevel.Get());
    const ScreenBox box = FacingBox(*rect, camera, pixelsPerUnit);
    const glm::vec2 size = rect->rect().size();
    ScreenBox ink = Shows(text) ? InkIn(box, size, *text) : ScreenBox{};
    const Engine::Text* badge = marker ? marker->txtTier.Get() : nullptr;
    if (!Shows(badge) || box.Empty() || !(size.x > 0)) return ink;
    const Engine::RectTransform* badgeRect = Engine::RectTransform::Of(badge->transform());
    if (!badgeRect) return ink;
    // The badge is a sibling of the label's size set over it: placed from the label's box.
    if (badgeRect->parent() == rect->parent() && badgeRect->rect().size() == size &&
        badgeRect->localScale() == rect->localScale()) {
        const float pixels = (box.max.x - box.min.x) / size.x;
        glm::vec2 shift = (badgeRect->anchoredPosition() - rect->anchoredPosition()) * pixels;
        shift.y = -shift.y; // canvas y is up, the screen's down
        return ink.Union(InkIn({box.min + shift, box.max + shift}, size, *badge));
    }
    return ink.Union(InkIn(FacingBox(*badgeRect, camera, pixelsPerUnit), badgeRect->rect().size(), *badge));
}

bool OnScreen(const ScreenBox& box, glm::vec2 screen) {
    return !box.Empty() && box.max.x > 0 && box.min.x < screen.x && box.max.y > 0 && box.min.y < screen.y;
}

} // namespace

int LabelSpacing::PriorityOf(const ThreatMarker* marker, int level) {
    const int relation = marker ? static_cast<int>(marker->threat()) : 0;
    return relation * 100000 + std::clamp(level, 0, 99999);
}

void LabelSpacing::Awake() {
    const std::size_t n = static_cast<std::size_t>(std::max(reserve, 0));
    layout_.Reserve(n);
    slots_.reserve(n);
    shown_.reserve(n);
    fixed_.reserve(4);
}

void LabelSpacing::Release(DinoEnemy& enemy) {
    enemy.SpreadLabel(0);
    if (ThreatMarker* marker = enemy.Marker()) marker->SetLabelFade(1);
}

void LabelSpacing::Apply(const Arena& arena, float edge) {
    slots_.clear();
    shown_.clear();
    fixed_.clear();
    const Engine::Camera* camera = Engine::Camera::main();
    if (!camera || !arena.IsPlaying()) return;
    const glm::vec2 screen = Engine::Screen::size();
    const ScreenBox area = LabelArea(edge);

    if (const DinoMe* me = arena.Player().Get(); me && me->gameObject()->activeInHierarchy()) {
        ScreenBox overhead =
            LabelBox(*me, me->Marker(), *camera, ScreenPixelsPerUnit(*camera, me->transform()->position()));
        if (me->uiHPBar) overhead = overhead.Union(ScreenBoxOfObject(me->uiHPBar->gameObject()));
        if (me->imgIconBonus) overhead = overhead.Union(ScreenBoxOfObject(me->imgIconBonus->gameObject()));
        if (!overhead.Empty()) fixed_.push_back(overhead);
    }
    if (const DinoMax1* boss = arena.Boss().Get(); boss && boss->isLive)
        if (ScreenBox label = ScreenBoxOfObject(boss->goLevel.Get()); !label.Empty()) fixed_.push_back(label);

    for (const Engine::Ref<DinoEnemy>& ref : arena.LiveEnemies()) {
        DinoEnemy* enemy = ref.Get();
        if (!enemy || !enemy->isLive || !enemy->goLevel) continue;
        ThreatMarker* marker = enemy->Marker();
        const float worldPixels = ScreenPixelsPerUnit(*camera, enemy->transform()->position());
        const ScreenBox box = LabelBox(*enemy, marker, *camera, worldPixels);
        if (!OnScreen(box, screen)) {
            if (enemy->labelSpread() != 0 || (marker && marker->labelFade() != 1)) Release(*enemy);
            continue;
        }
        // The label moves in the dinosaur's own units.
        const float ppu = worldPixels * std::abs(enemy->transform()->lossyScale().y);
        if (!(ppu > 0)) continue;
        LabelSlot slot;
        slot.offset = enemy->labelSpread() * ppu;
        slot.box = LabelLayout::Shifted(box, -slot.offset);
        // Never up off the top edge, down off the bottom or under the feet.
        slot.lo = std::min(0.0f, area.min.y - slot.box.min.y);
        slot.hi = std::max(0.0f, std::min(enemy->labelRoomBelow() * ppu, area.max.y - slot.box.max.y));
        slot.priority = PriorityOf(marker, enemy->level);
        slot.alpha = marker ? marker->labelFade() : 1.0f;
        slots_.push_back(slot);
        shown_.push_back({enemy, marker, ppu});
    }
    layout_.settings.gap = gap;
    layout_.settings.reachHeights = reachHeights;
    layout_.settings.fadedAlpha = fadedAlpha;
    layout_.settings.coveredAlpha = coveredAlpha;
    layout_.settings.easeSeconds = easeSeconds;
    layout_.settings.fadeSeconds = fadeSeconds;
    layout_.Step(slots_, fixed_, Engine::Time::unscaledDeltaTime());
    Settle();
}

void LabelSpacing::Settle() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const LabelSlot& slot = slots_[i];
        const Shown& shown = shown_[i];
        shown.enemy->SpreadLabel(slot.offset / shown.pixelsPerUnit);
        if (shown.marker) shown.marker->SetLabelFade(slot.alpha);
    }
}

} // namespace Dino
