/*
 * Draws a chart as a PNG in two stages. Line, Band and Bar only record shapes in data coordinates,
 * and nothing is drawn until Save. Save maps them to pixels and rasterises grid, shapes, axes and
 * legend swatches, collecting the texts as labels on the way. The labels are blended in last, onto
 * the resolved pixels, through SDL_ttf. Save is const, so a chart can be saved more than once.
 */
#include "tools/balance/Chart.h"

#include "tools/kit/Raster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Tools::Balance {

namespace {

// Pixel margins around the plot area; the title, legend, tick labels and axis titles are placed
// inside them by fixed offsets in Save, so change both together.
constexpr float kLeft = 90, kRight = 24, kTop = 84, kBottom = 70;
const glm::vec4 kInk(0.15f, 0.15f, 0.18f, 1), kGrid(0.88f, 0.88f, 0.9f, 1);

// A text waiting for the blending stage. `at` is the top of the text, and anchorX says which part
// of its width sits on at.x.
struct Label {
    std::string text;
    glm::vec2 at;
    float anchorX; // 0 left, 0.5 centre, 1 right
    int size;
    bool bold;
};

void Segment(Raster& r, glm::vec2 a, glm::vec2 b, float width, glm::vec4 color) {
    const glm::vec2 d = b - a;
    const float l = glm::length(d);
    // A segment without length has no direction, and the division by l below would fail.
    if (l < 1e-4f) return;
    // The normal, scaled to half the width: from (0, 0) to (10, 0) with width 2 it is (0, 1), so
    // the quad reaches one pixel to either side.
    const glm::vec2 n = glm::vec2(-d.y, d.x) / l * (width / 2);
    r.FillTriangle(a + n, b + n, b - n, color);
    r.FillTriangle(a + n, b - n, a - n, color);
}

// Takes any two opposite corners. Bars pass bottom left and top right, legend swatches top left
// and bottom right, so the triangles arrive in both windings.
void Rect(Raster& r, glm::vec2 a, glm::vec2 b, glm::vec4 color) {
    r.FillTriangle(a, {b.x, a.y}, b, color);
    r.FillTriangle(a, b, {a.x, b.y}, color);
}

std::string Number(double v) {
    char text[32];
    // The tolerance absorbs the error of ticks made by repeated addition, so ten steps of 0.1
    // print as 1 and not 1.0.
    if (std::fabs(v - std::round(v)) < 1e-9)
        std::snprintf(text, sizeof text, "%.0f", v);
    else
        std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// Blends white-on-transparent glyph coverage, tinted `color`, into straight RGBA.
void Blit(std::vector<uint8_t>& rgba, int width, int height, SDL_Surface* s, int x0, int y0) {
    // Converted first, so that the fixed shifts below hold whatever format the surface came in.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x) {
            const int px = x0 + x, py = y0 + y;
            // Clipped pixel by pixel, so a label that overhangs the image is cut off rather than
            // written out of bounds.
            if (px < 0 || py < 0 || px >= width || py >= height) continue;
            const uint32_t v =
                static_cast<const uint32_t*>(argb->pixels)[size_t(y) * size_t(argb->pitch / 4) + size_t(x)];
            const float a = float(v >> 24) / 255.0f;
            if (a <= 0) continue;
            uint8_t* d = &rgba[(size_t(py) * size_t(width) + size_t(px)) * 4];
            const uint8_t src[3] = {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
            // Ink 38 with alpha 51 over white gives 38 * 0.2 + 255 * 0.8 = 211.6, stored as 212.
            // The fourth byte, the image's own alpha, is left alone.
            for (int k = 0; k < 3; ++k) d[k] = uint8_t(std::lround(float(src[k]) * a + float(d[k]) * (1 - a)));
        }
    SDL_FreeSurface(argb);
}

// The bold face beside a regular one: "DejaVuSans.ttf" → "DejaVuSans-Bold.ttf".
std::string BoldFace(const std::string& regular) {
    const size_t dot = regular.rfind(".ttf");
    return dot == std::string::npos ? regular : regular.substr(0, dot) + "-Bold.ttf";
}

} // namespace

// Picks the smallest of 1, 2, 5 or 10 times a power of ten that is no less than range / count. For
// 0 to 100 with count 6 the raw step is 16.7 and the magnitude 10, so 10 is too small and 20 is
// taken. The lower limits on range and count keep the logarithm finite.
double TickStep(double lo, double hi, int count) {
    const double span = std::max(hi - lo, 1e-9) / std::max(count, 1);
    const double magnitude = std::pow(10.0, std::floor(std::log10(span)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * magnitude >= span) return m * magnitude;
    return 10 * magnitude;
}

Chart::Chart(std::string title, std::string xTitle, std::string yTitle, glm::dvec2 xRange, glm::dvec2 yRange)
    : title_(std::move(title)),
      xTitle_(std::move(xTitle)),
      yTitle_(std::move(yTitle)),
      xRange_(xRange),
      yRange_(yRange) {}

void Chart::Line(const std::vector<glm::dvec2>& points, glm::vec4 color, float width, std::string legend) {
    shapes_.push_back({Shape::Line, points, color, width});
    if (!legend.empty()) Legend(std::move(legend), color);
}

// Stores one outline: the low edge from left to right, then the high edge back from right to left.
// Save relies on this order to pair the edges. `low` and `high` need at least as many values as
// `xs`.
void Chart::Band(const std::vector<double>& xs, const std::vector<double>& low, const std::vector<double>& high,
                 glm::vec4 color, std::string legend) {
    Shape s{Shape::Band, {}, color, 1};
    for (size_t i = 0; i < xs.size(); ++i) s.points.push_back({xs[i], low[i]});
    for (size_t i = xs.size(); i-- > 0;) s.points.push_back({xs[i], high[i]});
    shapes_.push_back(std::move(s));
    if (!legend.empty()) Legend(std::move(legend), color);
}

void Chart::Bar(double x0, double x1, double height, glm::vec4 color) {
    // Bars start from the value 0, not from the bottom of the y range.
    shapes_.push_back({Shape::Bar, {{x0, 0}, {x1, height}}, color, 1});
}

bool Chart::Save(const std::string& file, const std::string& fontFile, std::string& error) const {
    Raster r(kWidth, kHeight, 3);
    r.Clear(glm::vec4(1));
    const glm::vec2 a(kLeft, kTop), b(float(kWidth) - kRight, float(kHeight) - kBottom);
    // Maps data to pixels with y flipped, as pixel rows grow downwards: the low end of yRange_
    // lands on b.y and the high end on a.y. Both ranges need a non-zero span. Values outside them
    // are not clipped.
    auto at = [&](glm::dvec2 p) {
        const double fx = (p.x - xRange_.x) / (xRange_.y - xRange_.x), fy = (p.y - yRange_.x) / (yRange_.y - yRange_.x);
        return glm::vec2(a.x + float(fx) * (b.x - a.x), b.y - float(fy) * (b.y - a.y));
    };
    std::vector<Label> labels;
    const double yStep = TickStep(yRange_.x, yRange_.y, 6);
    // Starts at the first multiple of the step inside the range: 3 to 17 has step 5 and gets 5, 10
    // and 15. The slack keeps a last tick that rounding pushed just past the end.
    for (double y = std::ceil(yRange_.x / yStep) * yStep; y <= yRange_.y + 1e-9; y += yStep) {
        const float py = at({xRange_.x, y}).y;
        Segment(r, {a.x, py}, {b.x, py}, 1, kGrid);
        labels.push_back({Number(y), {a.x - 8, py - 9}, 1, 15, false});
    }
    if (categories_.empty()) {
        const double xStep = TickStep(xRange_.x, xRange_.y, 8);
        for (double x = std::ceil(xRange_.x / xStep) * xStep; x <= xRange_.y + 1e-9; x += xStep) {
            const float px = at({x, yRange_.x}).x;
            Segment(r, {px, a.y}, {px, b.y}, 1, kGrid);
            labels.push_back({Number(x), {px, b.y + 6}, 0.5f, 15, false});
        }
    } else {
        // Named categories replace the numeric x ticks and get no vertical grid lines.
        for (const auto& [x, name] : categories_) labels.push_back({name, {at({x, 0}).x, b.y + 6}, 0.5f, 15, false});
    }
    // Drawn in the order they were added, over the grid, so a band meant as background must be
    // added before its line.
    for (const Shape& s : shapes_) {
        if (s.kind == Shape::Bar) {
            Rect(r, at(s.points[0]), at(s.points[1]), s.color);
        } else if (s.kind == Shape::Line) {
            for (size_t i = 1; i < s.points.size(); ++i)
                Segment(r, at(s.points[i - 1]), at(s.points[i]), s.width, s.color);
        } else {
            const size_t n = s.points.size() / 2; // low i pairs with high n-1-i ... stored reversed
            for (size_t i = 1; i < n; ++i) {
                const glm::vec2 l0 = at(s.points[i - 1]), l1 = at(s.points[i]);
                // With three xs the points are l0 l1 l2 h2 h1 h0, so for i = 1 the indices 5 and 4
                // give h0 and h1, right above l0 and l1.
                const glm::vec2 h0 = at(s.points[s.points.size() - i]), h1 = at(s.points[s.points.size() - 1 - i]);
                r.FillTriangle(l0, l1, h1, s.color);
                r.FillTriangle(l0, h1, h0, s.color);
            }
        }
    }
    // The axes come after the shapes, so that bars do not cover them.
    Segment(r, {a.x, b.y}, {b.x, b.y}, 2, kInk);
    Segment(r, {a.x, a.y}, {a.x, b.y}, 2, kInk);
    labels.push_back({title_, {16, 12}, 0, 20, true});
    labels.push_back({xTitle_, {(a.x + b.x) / 2, float(kHeight) - 34}, 0.5f, 16, false});
    labels.push_back({yTitle_, {16, 46}, 0, 16, false}); // above the axis, read left to right

    // The library is started only if nobody has done so, and is left running for later charts.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        error = std::string("font library: ") + TTF_GetError();
        return false;
    }
    // The caller closes the font; on null, `error` is already set.
    auto face = [&](int size, bool bold) -> TTF_Font* {
        const std::string path = bold ? BoldFace(fontFile) : fontFile;
        TTF_Font* f = TTF_OpenFont(path.c_str(), size);
        if (!f) error = "cannot open the font " + path + ": " + TTF_GetError();
        return f;
    };
    // The legend runs right-aligned on the row under the title: a swatch, then its name.
    if (!legend_.empty()) {
        TTF_Font* legendFont = face(15, false);
        if (!legendFont) return false;
        float x = b.x;
        // Walks backwards from the right edge, so the entries read left to right in their stored
        // order. Each takes its text width plus 44 pixels: 24 to the swatch's left side and 20 of
        // gap to the next name.
        for (auto it = legend_.rbegin(); it != legend_.rend(); ++it) {
            int w = 0, h = 0;
            TTF_SizeUTF8(legendFont, it->first.c_str(), &w, &h);
            x -= float(w);
            labels.push_back({it->first, {x, 46}, 0, 15, false});
            Rect(r, {x - 24, 49}, {x - 8, 63}, it->second);
            x -= 44;
        }
        TTF_CloseFont(legendFont);
    }

    // Anything drawn into `r` after this would be missing from the file, which is why the swatches
    // are drawn earlier.
    std::vector<uint8_t> rgba = r.Resolve();
    for (const Label& l : labels) {
        TTF_Font* font = face(l.size, l.bold);
        if (!font) return false;
        const SDL_Color ink{38, 38, 46, 255};
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, l.text.c_str(), ink)) {
            // A text 40 pixels wide, centred on 300, starts at 300 - 0.5 * 40 = 280. A text that
            // yields no surface is skipped without failing the chart.
            Blit(rgba, kWidth, kHeight, s, int(std::lround(l.at.x - l.anchorX * float(s->w))),
                 int(std::lround(l.at.y)));
            SDL_FreeSurface(s);
        }
        TTF_CloseFont(font);
    }
    // Writing comes last, so a font that cannot be opened leaves an existing file as it was.
    if (!SavePngRgba(file, kWidth, kHeight, rgba)) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

} // namespace Tools::Balance
