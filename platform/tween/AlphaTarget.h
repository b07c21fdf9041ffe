#pragma once
// IAlphaTarget: something with an opacity that Tween::Alpha can fade. Implement it on a
// Component (UI images, text, groups); a tween holds the component by Ref, so destroying the
// component ends its alpha tweens silently.

namespace Engine {

class IAlphaTarget {
public:
    virtual ~IAlphaTarget() = default;
    // Opacity, 0 (invisible) to 1 (opaque). Tweens with overshooting eases may pass values
    // slightly outside that range; clamp in SetAlpha if that matters to the implementation.
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;

protected:
    IAlphaTarget() = default;
    IAlphaTarget(const IAlphaTarget&) = default;
    IAlphaTarget& operator=(const IAlphaTarget&) = default;
};

} // namespace Engine
