/*
 * Turns a few numbers or control points into dense point lists, and makes RGBA colours. SmoothOpen
 * and SmoothRadii step through their spans in the same way, so Tube and TubeBand can pair centre
 * points, radii and normals by index. Closed outlines leave the step from the last point back to
 * the first implied. Shape angles arrive in degrees and are turned into radians with kDeg. Nothing
 * is kept between calls.
 */
#include "tools/kit/Shapes.h"

#include <algorithm>
#include <cmath>

namespace Tools {
namespace {

// Radians per degree; Tube also divides by it to turn atan2 results back into degrees for Arc.
constexpr float kDeg = 0.017453292519943295f;

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only bend the curve between them.
glm::vec2 CatmullRom(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

// Left-hand normal with y up: (1, 0) gives (0, 1). Coinciding points would divide by zero, so they
// get a fixed direction.
glm::vec2 Perp(glm::vec2 d) {
    const float len = glm::length(d);
    return len > 1e-9f ? glm::vec2(-d.y, d.x) / len : glm::vec2(0, 1);
}

// Normals of an open polyline, averaged at interior points.
std::vector<glm::vec2> Normals(const Path& c) {
    std::vector<glm::vec2> n(c.size());
    for (size_t i = 0; i < c.size(); ++i) {
        // An end point stands in for its own missing neighbour, which makes the end normals follow
        // the first and last segment exactly.
        const glm::vec2 a = c[i > 0 ? i - 1 : 0], b = c[i + 1 < c.size() ? i + 1 : i];
        n[i] = Perp(b - a);
    }
    return n;
}

} // namespace

Path Ellipse(glm::vec2 c, float rx, float ry, int segments, float rotationDeg) {
    Path p;
    const float cr = std::cos(rotationDeg * kDeg), sr = std::sin(rotationDeg * kDeg);
    // Stops before a full turn, so the start is not repeated: 4 segments give 0, 90, 180 and 270
    // degrees.
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec2 q(std::cos(a) * rx, std::sin(a) * ry);
        p.push_back(c + glm::vec2(q.x * cr - q.y * sr, q.x * sr + q.y * cr));
    }
    return p;
}

Path Arc(glm::vec2 c, float rx, float ry, float a0, float a1, int segments) {
    Path p;
    // Both ends are included, giving segments + 1 points; segments must be at least 1. With a1
    // below a0 the arc runs backwards.
    for (int i = 0; i <= segments; ++i) {
        const float a = (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segments)) * kDeg;
        p.push_back(c + glm::vec2(std::cos(a) * rx, std::sin(a) * ry));
    }
    return p;
}

Path RoundedRect(glm::vec2 mn, glm::vec2 mx, float r, int n) {
    // Keeps opposite corners from overlapping: a 10 by 4 box asked for radius 3 gets 2.
    r = std::min({r, (mx.x - mn.x) * 0.5f, (mx.y - mn.y) * 0.5f});
    Path p;
    const glm::vec2 corners[4] = {
        {mx.x - r, mn.y + r}, {mx.x - r, mx.y - r}, {mn.x + r, mx.y - r}, {mn.x + r, mn.y + r}};
    // Start angles pair with corners by index; the straight sides are the jumps between arcs.
    const float start[4] = {-90, 0, 90, 180};
    for (int k = 0; k < 4; ++k) {
        Path arc = Arc(corners[k], r, r, start[k], start[k] + 90, n);
        p.insert(p.end(), arc.begin(), arc.end());
    }
    return p;
}

Path Star(glm::vec2 c, float outer, float inner, int points, float rotationDeg) {
    Path p;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate, so 5 points step by 36 degrees.
        const float a = (rotationDeg + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * kDeg;
        const float r = (i % 2 == 0) ? outer : inner;
        p.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
    return p;
}

Path SmoothClosed(const Path& k, int per) {
    Path p;
    const size_t n = k.size();
    // Adding n - 1 before the modulo avoids unsigned wrap-around at i = 0. Each span leaves out
    // its end, which the next one starts with, so the result has n * per points.
    for (size_t i = 0; i < n; ++i)
        for (int s = 0; s < per; ++s)
            p.push_back(CatmullRom(k[(i + n - 1) % n], k[i], k[(i + 1) % n], k[(i + 2) % n],
                                   static_cast<float>(s) / static_cast<float>(per)));
    return p;
}

Path SmoothOpen(const Path& k, int per) {
    Path p;
    const size_t n = k.size();
    if (n < 2) return k;
    for (size_t i = 0; i + 1 < n; ++i) {
        // The missing outer neighbours are mirrored through the end points, so two control points
        // give a straight line.
        const glm::vec2 p0 = i > 0 ? k[i - 1] : 2.0f * k[0] - k[1];
        const glm::vec2 p3 = i + 2 < n ? k[i + 2] : 2.0f * k[n - 1] - k[n - 2];
        for (int s = 0; s < per; ++s)
            p.push_back(CatmullRom(p0, k[i], k[i + 1], p3, static_cast<float>(s) / static_cast<float>(per)));
    }
    // The spans stop short of t = 1, so the last point is added here: 3 controls at 6 per span
    // give 13 points.
    p.push_back(k.back());
    return p;
}

// Needs n of at least 1 and as many radii.
std::vector<float> SmoothRadii(const std::vector<float>& r, size_t n, int per) {
    std::vector<float> out;
    for (size_t i = 0; i + 1 < n; ++i)
        for (int s = 0; s < per; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(per);
            // Smoothstep never overshoots, so a radius stays between its two neighbours; t = 0.25
            // gives 0.156.
            const float w = t * t * (3 - 2 * t);
            out.push_back(r[i] + (r[i + 1] - r[i]) * w);
        }
    out.push_back(r[n - 1]);
    return out;
}

// Needs at least two centre points, as the caps take their direction from the first and last
// segment.
Path Tube(const Path& centre, const std::vector<float>& radii, int per, int cap) {
    const Path c = SmoothOpen(centre, per);
    const std::vector<float> r = SmoothRadii(radii, centre.size(), per);
    const std::vector<glm::vec2> n = Normals(c);
    Path p;
    for (size_t i = 0; i < c.size(); ++i) p.push_back(c[i] - n[i] * r[i]); // right side, forwards
    {
        const glm::vec2 d = c.back() - c[c.size() - 2];
        const float a = std::atan2(d.y, d.x) / kDeg;
        // Sweeps from the right side through the travel direction to the left. Its two end points
        // are already on the sides, so they are dropped.
        Path arc = Arc(c.back(), r.back(), r.back(), a - 90, a + 90, cap);
        p.insert(p.end(), arc.begin() + 1, arc.end() - 1);
    }
    for (size_t i = c.size(); i-- > 0;) p.push_back(c[i] + n[i] * r[i]); // left side, backwards
    {
        const glm::vec2 d = c[1] - c[0];
        const float a = std::atan2(d.y, d.x) / kDeg;
        Path arc = Arc(c.front(), r.front(), r.front(), a + 90, a + 270, cap);
        p.insert(p.end(), arc.begin() + 1, arc.end() - 1);
    }
    return p;
}

Path TubeBand(const Path& centre, const std::vector<float>& radii, int side, float depth, int per) {
    const Path c = SmoothOpen(centre, per);
    const std::vector<float> r = SmoothRadii(radii, centre.size(), per);
    const std::vector<glm::vec2> n = Normals(c);
    const float s = side >= 0 ? 1.0f : -1.0f;
    Path outer, inner;
    const size_t m = c.size();
    for (size_t i = 0; i < m; ++i) {
        const float t = m > 1 ? static_cast<float>(i) / static_cast<float>(m - 1) : 0.5f;
        // Zero at the start, fullest near t = 0.45, and zero again from about t = 0.89, where
        // inner and outer edges meet.
        const float taper = std::sin(3.14159265f * std::clamp(t * 1.15f - 0.02f, 0.0f, 1.0f));
        const float edge = r[i] * 0.93f; // just inside the outline's centre line
        outer.push_back(c[i] + n[i] * (s * edge));
        // Depth counts against the diameter: 0.3 puts the inner edge at 0.93 - 0.6 = 0.33 of the
        // radius where the taper is full.
        inner.push_back(c[i] + n[i] * (s * (edge - 2.0f * r[i] * depth * taper)));
    }
    Path p = outer;
    for (size_t i = m; i-- > 0;) p.push_back(inner[i]);
    return p;
}

Path Band(const Path& outline, glm::vec2 centre, glm::vec2 dir, float spreadDeg, float depth) {
    // dir must not be zero.
    dir = glm::normalize(dir);
    const float cosLimit = std::cos(spreadDeg * kDeg);
    const size_t n = outline.size();
    std::vector<float> t(n);
    size_t firstOut = n;
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 d = outline[i] - centre;
        const float len = glm::length(d);
        t[i] = len > 1e-9f ? glm::dot(d / len, dir) : -1.0f;
        if (t[i] <= cosLimit && firstOut == n) firstOut = i;
    }
    // With the whole outline inside the spread there is no outside point, so the walk starts
    // anywhere.
    if (firstOut == n) firstOut = 0;
    Path outer;
    std::vector<float> weight;
    // Walk once around from a point outside the band; keep the longest run inside it.
    Path run;
    std::vector<float> runW;
    // The walk ends on firstOut itself, which closes a run that wraps past index 0.
    for (size_t k = 1; k <= n; ++k) {
        const size_t i = (firstOut + k) % n;
        if (t[i] > cosLimit) {
            run.push_back(outline[i]);
            // 0 at the edge of the spread, 1 straight along dir.
            runW.push_back((t[i] - cosLimit) / (1.0f - cosLimit));
        } else if (!run.empty()) {
            if (run.size() > outer.size()) {
                outer = run;
                weight = runW;
            }
            run.clear();
            runW.clear();
        }
    }
    if (run.size() > outer.size()) {
        outer = run;
        weight = runW;
    }
    Path p = outer;
    for (size_t i = outer.size(); i-- > 0;) {
        const float w = std::sqrt(std::clamp(weight[i], 0.0f, 1.0f));
        // With depth 0.3 the middle sits at 0.7 of its distance from centre.
        p.push_back(centre + (outer[i] - centre) * (1.0f - depth * w));
    }
    return p;
}

Path Translate(Path p, glm::vec2 by) {
    for (auto& q : p) q += by;
    return p;
}

Path Scale(Path p, glm::vec2 about, glm::vec2 by) {
    for (auto& q : p) q = about + (q - about) * by;
    return p;
}

Path Rotate(Path p, glm::vec2 about, float degrees) {
    const float c = std::cos(degrees * kDeg), s = std::sin(degrees * kDeg);
    for (auto& q : p) {
        const glm::vec2 d = q - about;
        q = about + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c);
    }
    return p;
}

// Averages the points, not the area, so densely sampled stretches pull harder.
glm::vec2 Centroid(const Path& p) {
    glm::vec2 sum(0.0f);
    for (auto& q : p) sum += q;
    return p.empty() ? sum : sum / static_cast<float>(p.size());
}

void Bounds(const Path& p, glm::vec2& mn, glm::vec2& mx) {
    // An empty path leaves mn above mx.
    mn = glm::vec2(1e9f);
    mx = glm::vec2(-1e9f);
    for (auto& q : p) {
        mn = glm::min(mn, q);
        mx = glm::max(mx, q);
    }
}

glm::vec4 Hex(uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

glm::vec4 Hsv(float h, float s, float v, float alpha) {
    // Wraps negative hues too: -30 becomes 330, then sector 5.5.
    h = std::fmod(std::fmod(h, 360.0f) + 360.0f, 360.0f) / 60.0f;
    const float c = v * s, x = c * (1 - std::abs(std::fmod(h, 2.0f) - 1)), m = v - c;
    glm::vec3 rgb;
    if (h < 1)
        rgb = {c, x, 0};
    else if (h < 2)
        rgb = {x, c, 0};
    else if (h < 3)
        rgb = {0, c, x};
    else if (h < 4)
        rgb = {0, x, c};
    else if (h < 5)
        rgb = {x, 0, c};
    else
        rgb = {c, 0, x};
    return {rgb + m, alpha};
}

// t is not clamped, and alpha is mixed as well.
glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t) { return a + (b - a) * t; }

} // namespace Tools
