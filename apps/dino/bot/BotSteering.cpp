#include "apps/dino/bot/BotSteering.h"

#include <algorithm>
#include <cmath>

namespace Dino {

namespace {

// The closest point of a threat to `p` over the look-ahead, as it moves in a straight line.
glm::vec2 ClosestApproach(const BotThing& t, glm::vec2 p, float lookAhead) {
    const float v2 = glm::dot(t.velocity, t.velocity);
    if (v2 < 1e-6f) return t.pos;
    const float s = std::clamp(glm::dot(p - t.pos, t.velocity) / v2, 0.0f, lookAhead);
    return t.pos + t.velocity * s;
}

glm::vec2 Normalised(glm::vec2 v) {
    const float l = glm::length(v);
    return l > 1e-6f ? v / l : glm::vec2(0.0f);
}

} // namespace

BotSteer SteerBot(const BotView& view, const BotSteeringTuning& tuning) {
    BotSteer steer;
    glm::vec2 push(0.0f);
    for (const BotThing& t : view.things) {
        if (t.kind != BotThingKind::Threat) continue;
        const glm::vec2 at = ClosestApproach(t, view.self, tuning.lookAhead);
        const float reach = t.radius + view.selfRadius + tuning.fearRange;
        glm::vec2 away = view.self - at;
        const float d = glm::length(away);
        if (d >= reach) continue;
        // Standing exactly on it: flee sideways to its travel, or anywhere.
        if (d < 1e-4f) away = Normalised(glm::vec2(-t.velocity.y, t.velocity.x)) + glm::vec2(1e-3f, 0);
        push += Normalised(away) * (tuning.fearWeight * (reach - d) / reach);
    }

    float best = 0;
    for (size_t i = 0; i < view.things.size(); ++i) {
        const BotThing& t = view.things[i];
        if (t.kind == BotThingKind::Threat || t.value <= 0) continue;
        bool guarded = false;
        for (const BotThing& th : view.things)
            if (th.kind == BotThingKind::Threat &&
                glm::length(th.pos - t.pos) < th.radius + t.radius + tuning.guardRange)
                guarded = true;
        if (guarded) continue;
        const float score = t.value / (glm::length(t.pos - view.self) + 1.0f);
        if (score > best) {
            best = score;
            steer.target = static_cast<int>(i);
        }
    }
    glm::vec2 pull(0.0f);
    if (steer.target >= 0) pull = Normalised(view.things[size_t(steer.target)].pos - view.self);

    glm::vec2 sum = pull + push;
    // Pressing into a wall gains nothing: drop that part so the flight slides along it.
    constexpr float kWallMargin = 0.3f;
    if ((view.self.x <= view.xBorder.x + kWallMargin && sum.x < 0) ||
        (view.self.x >= view.xBorder.y - kWallMargin && sum.x > 0))
        sum.x = 0;
    if ((view.self.y <= view.zBorder.x + kWallMargin && sum.y < 0) ||
        (view.self.y >= view.zBorder.y - kWallMargin && sum.y > 0))
        sum.y = 0;
    // Cornered: break out towards the middle of the arena rather than freeze.
    if (glm::length(sum) < 1e-3f && glm::length(push) > 1e-3f) {
        const glm::vec2 middle((view.xBorder.x + view.xBorder.y) / 2, (view.zBorder.x + view.zBorder.y) / 2);
        sum = middle - view.self;
    }
    steer.direction = Normalised(sum);
    return steer;
}

} // namespace Dino
