#pragma once
// A plain chart for the balance report: lines, shaded bands and bars in data coordinates on a
// white page with a grid, ticks, axis titles and a legend, drawn with the tools' raster and
// labelled with the game's own font through SDL2_ttf, saved as PNG.

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Tools::Balance {

class Chart {
public:
    Chart(std::string title, std::string xTitle, std::string yTitle, glm::dvec2 xRange, glm::dvec2 yRange);

    void Line(const std::vector<glm::dvec2>& points, glm::vec4 color, float width, std::string legend = {});
    // The area between `low` and `high`, both over `xs`.
    void Band(const std::vector<double>& xs, const std::vector<double>& low, const std::vector<double>& high,
              glm::vec4 color, std::string legend = {});
    void Bar(double x0, double x1, double height, glm::vec4 color);
    // Names under the x axis at these data x positions, instead of numeric ticks.
    void Categories(const std::vector<std::pair<double, std::string>>& names) { categories_ = names; }
    void Legend(std::string text, glm::vec4 color) { legend_.push_back({std::move(text), color}); }

    // Draws and writes the PNG; false with `error` set when the font or the file fails.
    bool Save(const std::string& file, const std::string& fontFile, std::string& error) const;

    static constexpr int kWidth = 1000, kHeight = 560;

private:
    struct Shape {
        enum Kind { Line, Band, Bar } kind;
        std::vector<glm::dvec2> points; // Line: the polyline; Band: low then high reversed; Bar: two corners
        glm::vec4 color;
        float width = 1;
    };
    std::string title_, xTitle_, yTitle_;
    glm::dvec2 xRange_, yRange_;
    std::vector<Shape> shapes_;
    std::vector<std::pair<double, std::string>> categories_;
    std::vector<std::pair<std::string, glm::vec4>> legend_;
};

// Round tick steps (1, 2, 5 × 10^k) giving about `count` ticks over [lo, hi].
double TickStep(double lo, double hi, int count);

} // namespace Tools::Balance
