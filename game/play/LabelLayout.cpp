#include "game/play/LabelLayout.h"

#include <algorithm>
#include <cmath>

namespace Dino {

namespace {

float Height(const ScreenBox& box) { return box.max.y - box.min.y; }

bool OverlapsX(const ScreenBox& a, const ScreenBox& b) { return a.min.x < b.max.x && b.min.x < a.max.x; }

// The label's bounds narrowed to its reach.
float ReachLo(const LabelSlot& label, const LabelLayoutSettings& s) {
    return std::max(label.lo, -s.reachHeights * Height(label.box));
}
float ReachHi(const LabelSlot& label, const LabelLayoutSettings& s) {
    return std::min(label.hi, s.reachHeights * Height(label.box));
}

} // namespace

void LabelLayout::Reserve(std::size_t labels) {
    byY_.reserve(labels);
    rankY_.reserve(labels);
    byPriority_.reserve(labels);
    done_.reserve(labels);
    blocked_.reserve(settings.crowdLimit + 8);
    stripOf_.reserve(labels);
    stripStart_.reserve(labels + 1);
    stripFill_.reserve(labels);
    strip_.reserve(labels);
}

void LabelLayout::Block(const LabelSlot& label, const ScreenBox& other) {
    // Offsets at which the label's box, moved, would come closer than the gap to `other`.
    blocked_.push_back({other.min.y - settings.gap - label.box.max.y, other.max.y + settings.gap - label.box.min.y});
}

bool LabelLayout::BestFree(const LabelSlot& label, float& offset) {
    const float lo = ReachLo(label, settings), hi = ReachHi(label, settings);
    if (lo > hi) return false;
    std::sort(blocked_.begin(), blocked_.end(), [](const Blocked& a, const Blocked& b) { return a.from < b.from; });
    // A label already moved to one side stays there unless the other side is clearly nearer:
    // otherwise two labels passing each other would swap places back and forth.
    const float flip = settings.flipCost * Height(label.box);
    bool found = false;
    float bestCost = 0;
    auto consider = [&](float from, float to) {
        from = std::max(from, lo);
        to = std::min(to, hi);
        if (from > to) return;
        const float at = std::clamp(0.0f, from, to);
        float cost = std::abs(at);
        if (std::abs(label.offset) > 1 && at * label.offset < 0) cost += flip;
        if (!found || cost < bestCost) {
            found = true;
            bestCost = cost;
            offset = at;
        }
    };
    // Sweep the merged blocked intervals; the gaps between them are free.
    float freeFrom = lo;
    for (std::size_t i = 0; i < blocked_.size();) {
        float from = blocked_[i].from, to = blocked_[i].to;
        for (++i; i < blocked_.size() && blocked_[i].from < to; ++i) to = std::max(to, blocked_[i].to);
        consider(freeFrom, from);
        freeFrom = std::max(freeFrom, to);
        if (freeFrom > hi) break;
    }
    consider(freeFrom, hi);
    return found;
}

void LabelLayout::Strips(std::span<const LabelSlot> labels) {
    // Vertical strips at least as wide as the widest label, by each box's left side: a label
    // can overlap across only those of its own strip and the two beside it. Each strip lists
    // its labels by their tops, as byY_ has them. Boxes that are not finite share one strip.
    const std::size_t n = labels.size();
    float width = 0, from = INFINITY, to = -INFINITY;
    for (const LabelSlot& l : labels) {
        width = std::max(width, l.box.max.x - l.box.min.x);
        from = std::min(from, l.box.min.x);
        to = std::max(to, l.box.min.x);
    }
    // In doubles and a little wider than the widest label, so that rounding never puts two
    // overlapping labels two strips apart.
    std::size_t count = 1;
    double strip = 1;
    if (n > 0 && std::isfinite(width) && width > 0 && std::isfinite(from) && std::isfinite(to)) {
        const double span = double(to) - double(from);
        strip = std::max(1.001 * double(width), span / double(n)); // no more strips than labels
        count = std::min(n, std::size_t(span / strip) + 1);
    }
    stripOf_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double at = count > 1 ? (double(labels[i].box.min.x) - double(from)) / strip : 0.0;
        stripOf_[i] = at >= 0 ? std::min(count - 1, std::size_t(at)) : 0; // NaN: the first
    }
    stripStart_.assign(count + 1, 0);
    for (std::size_t i = 0; i < n; ++i) ++stripStart_[stripOf_[i] + 1];
    for (std::size_t k = 0; k < count; ++k) stripStart_[k + 1] += stripStart_[k];
    strip_.resize(n);
    stripFill_.assign(stripStart_.begin(), stripStart_.end() - 1);
    for (const std::size_t i : byY_) strip_[stripFill_[stripOf_[i]]++] = {labels[i].box.min.y, i};
}

void LabelLayout::Solve(std::span<LabelSlot> labels, std::span<const ScreenBox> fixed) {
    const std::size_t n = labels.size();
    byY_.resize(n);
    rankY_.resize(n);
    byPriority_.resize(n);
    done_.assign(n, 0);
    float reach = 0; // how far apart in y two tops can be and the labels still meet
    for (std::size_t i = 0; i < n; ++i) {
        byY_[i] = byPriority_[i] = i;
        const float h = Height(labels[i].box);
        reach = std::max(reach, h + 2 * settings.reachHeights * h + settings.gap);
    }
    std::sort(byY_.begin(), byY_.end(),
              [&](std::size_t a, std::size_t b) { return labels[a].box.min.y < labels[b].box.min.y; });
    for (std::size_t r = 0; r < n; ++r) rankY_[byY_[r]] = r;
    // The more dangerous first; among equals the one already in place keeps it.
    std::sort(byPriority_.begin(), byPriority_.end(), [&](std::size_t a, std::size_t b) {
        const LabelSlot &la = labels[a], &lb = labels[b];
        if (la.priority != lb.priority) return la.priority > lb.priority;
        if (std::abs(la.offset) != std::abs(lb.offset)) return std::abs(la.offset) < std::abs(lb.offset);
        return rankY_[a] < rankY_[b];
    });

    Strips(labels);

    for (const std::size_t i : byPriority_) {
        LabelSlot& label = labels[i];
        blocked_.clear();
        for (const ScreenBox& f : fixed)
            if (!f.Empty() && OverlapsX(label.box, f)) Block(label, f);
        bool crowded = false;
        // Labels laid out before this one, within reach above and below, in the order of their
        // tops. One that found no place still holds its own: a label never lies opaque over a
        // more dangerous one. Only the strips next to the label's can hold one that overlaps it
        // across.
        auto visit = [&](std::size_t j) {
            if (!done_[j] || !OverlapsX(label.box, labels[j].box)) return;
            if (blocked_.size() >= settings.crowdLimit) {
                crowded = true;
                return;
            }
            Block(label, Shifted(labels[j].box, labels[j].target));
        };
        // Whether it is crowded depends only on how many it meets, not on their order.
        const float top = label.box.min.y;
        const std::size_t first = stripOf_[i] > 0 ? stripOf_[i] - 1 : 0;
        const std::size_t last = std::min(stripOf_[i] + 2, stripStart_.size() - 1);
        for (std::size_t k = first; k < last && !crowded; ++k) {
            const auto begin = strip_.begin() + std::ptrdiff_t(stripStart_[k]);
            const auto end = strip_.begin() + std::ptrdiff_t(stripStart_[k + 1]);
            auto at = std::partition_point(begin, end, [&](const StripEntry& e) { return top - e.top > reach; });
            for (; at != end && at->top - top <= reach && !crowded; ++at) visit(at->label);
        }

        float offset = 0;
        label.placed = !crowded && BestFree(label, offset);
        label.target = label.placed ? offset : 0;
        label.overFixed = false;
        if (!label.placed)
            for (const ScreenBox& f : fixed)
                if (!f.Empty() && label.box.Overlaps(f)) label.overFixed = true;
        done_[i] = 1;
    }
}

void LabelLayout::Step(std::span<LabelSlot> labels, std::span<const ScreenBox> fixed, float dt) {
    Solve(labels, fixed);
    const float ease = dt > 0 && settings.easeSeconds > 0 ? 1.0f - std::exp(-dt / settings.easeSeconds) : 1.0f;
    const float fade = dt > 0 && settings.fadeSeconds > 0 ? dt / settings.fadeSeconds : 1.0f;
    for (LabelSlot& label : labels) {
        // Under half a pixel away it is there: the easing ends instead of creeping for ever.
        label.offset += (label.target - label.offset) * ease;
        if (std::abs(label.target - label.offset) < 0.5f) label.offset = label.target;
        const float want = label.placed ? 1.0f : label.overFixed ? settings.coveredAlpha : settings.fadedAlpha;
        label.alpha = label.alpha < want ? std::min(want, label.alpha + fade) : std::max(want, label.alpha - fade);
    }
}

} // namespace Dino
