/*
 * Draws three line charts stacked on one canvas over a common level axis. The rows must come in
 * ascending level order, since the axis takes its ends from the first and last and the curves join
 * neighbours. draw() scans the rows for their largest values, picks round steps and axis tops from
 * them, calls panel() from top to bottom and then labels the levels. Later strokes cover earlier
 * ones, so a panel paints its band, grid, axes, curve and dots in that order.
 */
#include "tools/DifficultyPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "render/text/FontAtlas.h"

using engine::Color;

namespace {

constexpr int kWidth = 960;
constexpr int kLeft = 86, kRight = 24, kTop = 56, kPanel = 190, kGap = 40, kBottom = 64;
constexpr Color kPaper = Color::from8bit(255, 255, 255);
constexpr Color kInk = Color::from8bit(40, 44, 52);
constexpr Color kGrid = Color::from8bit(226, 230, 236);
constexpr Color kTriesBand = Color::from8bit(248, 208, 212);

struct Fonts {
    render::FontAtlas title{render::FontAtlas::boldFontPath(), 20};
    render::FontAtlas label{render::FontAtlas::regularFontPath(), 14};
    render::FontAtlas tick{render::FontAtlas::regularFontPath(), 12};
};

std::string number(double v) {
    char buffer[32];
    // The tolerance absorbs the drift of repeatedly added steps, so a whole value prints without
    // decimals. One decimal is enough otherwise: draw() starts its maxima at 1, which makes 0.2
    // the smallest step.
    if (std::fabs(v - std::round(v)) < 1e-9)
        std::snprintf(buffer, sizeof buffer, "%.0f", v);
    else
        std::snprintf(buffer, sizeof buffer, "%.1f", v);
    return buffer;
}

// A step of 1, 2 or 5 times a power of ten that cuts the span into at most `most` parts.
double niceStep(double span, int most) {
    // A span of 37 in at most 10 parts gives raw 3.7 and power 1, so 5 is the first step large
    // enough. The 1e-9 floor keeps log10 away from zero when the span is zero.
    double raw = span / most, power = std::pow(10.0, std::floor(std::log10(std::max(raw, 1e-9))));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw) return m * power;
    return 10 * power;
}

struct Axis {
    double low, high;
    // from may exceed to: the y axes pass the bottom first because pixel rows grow downwards. On 0
    // to 100, 25 between 266 and 76 lands at 218.5. Equal ends give the middle instead of a
    // division by zero.
    double at(double v, double from, double to) const { return high > low ? from + (v - low) / (high - low) * (to - from) : (from + to) / 2; }
};

using RowValue = std::function<double(const BalanceReport::Row&)>;

// The band between a low and a high value at each level, in one opaque pale colour so that the
// triangles' shared edges do not show; a lone level gets a bar.
void spreadBand(Canvas& c, const Axis& x, const Axis& y, float top, float bottom, const std::vector<BalanceReport::Row>& rows,
                const RowValue& low, const RowValue& high, Color colour) {
    // The same 8 pixel inset is used by the curve and the level ticks; changing one alone would
    // shift them apart.
    const float left = kLeft + 8, right = float(kWidth - kRight - 8);
    auto px = [&](const BalanceReport::Row& r) { return float(x.at(r.level, left, right)); };
    auto py = [&](double v) { return float(y.at(v, bottom, top)); };
    if (rows.size() == 1) {
        // The high value has the smaller y, so it is the bar's top and the height comes out
        // positive.
        c.fillRect(px(rows[0]) - 6, py(high(rows[0])), 12, py(low(rows[0])) - py(high(rows[0])), colour);
        return;
    }
    for (size_t i = 1; i < rows.size(); ++i) {
        const BalanceReport::Row &a = rows[i - 1], &b = rows[i];
        // The two triangles split the shape between neighbouring levels along the diagonal from
        // a's low to b's high.
        c.triangle(px(a), py(low(a)), px(b), py(low(b)), px(b), py(high(b)), colour);
        c.triangle(px(a), py(low(a)), px(b), py(high(b)), px(a), py(high(a)), colour);
    }
}

// The callbacks choose which row field is drawn. An empty std::function tests false, so a panel
// given no band callbacks gets no band.
void panel(Canvas& c, const Fonts& f, int top, const std::string& name, const Axis& x, const Axis& y, double yStep,
           const std::string& yUnit, const std::vector<BalanceReport::Row>& rows, const RowValue& value, Color colour,
           const RowValue& bandLow = {}, const RowValue& bandHigh = {}, Color bandColour = kGrid) {
    const float left = kLeft, right = float(kWidth - kRight), bottom = float(top + kPanel);
    // Under the grid, which stays readable across it.
    if (bandLow && bandHigh) spreadBand(c, x, y, float(top), bottom, rows, bandLow, bandHigh, bandColour);
    // Without the small margin, rounding in the summed steps could drop the top grid line.
    for (double v = y.low; v <= y.high + 1e-9; v += yStep) {
        float py = float(y.at(v, bottom, top));
        c.line(left, py, right, py, kGrid);
        std::string label = number(v) + yUnit;
        c.text(f.tick, left - 8 - Canvas::textWidth(f.tick, label), py - 7, label, kInk);
    }
    c.line(left, float(top), left, bottom, kInk);
    c.line(left, bottom, right, bottom, kInk);
    c.text(f.label, left + 8, float(top) - 20, name, colour);
    float px = 0, py = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        float nx = float(x.at(rows[i].level, left + 8, right - 8)), ny = float(y.at(value(rows[i]), bottom, top));
        if (i > 0) c.line(px, py, nx, ny, colour, 2);
        px = nx;
        py = ny;
    }
    // With 120 evenly spaced levels the dots stand about 7 pixels apart, just over their own width
    // of 6; beyond that they would run together.
    if (rows.size() <= 120)
        for (const auto& r : rows) c.disc(float(x.at(r.level, left + 8, right - 8)), float(y.at(value(r), bottom, top)), 3, colour);
}

}  // namespace

Canvas DifficultyPlot::draw(const std::vector<BalanceReport::Row>& rows, const std::string& title) {
    static const Fonts f;
    // This comes to 770. The panels start 20 below kTop to fit the first name, which leaves 44
    // under the last one for the ticks and the axis name.
    const int height = kTop + 3 * kPanel + 2 * kGap + kBottom;
    Canvas c(kWidth, height, kPaper);
    c.text(f.title, kLeft, 14, title, kInk);
    // An empty report gives just the title; front() and back() below need a row.
    if (rows.empty()) return c;

    const Axis x{double(rows.front().level), double(rows.back().level)};
    double mostTries = 1, mostFloors = 1;
    for (const auto& r : rows) {
        // Both are compared because a rare huge count can lift the mean above the 95th percentile.
        mostTries = std::max({mostTries, r.meanTries, r.triesHigh});
        mostFloors = std::max(mostFloors, r.floors);
    }
    const double triesStep = niceStep(mostTries, 5), floorStep = niceStep(mostFloors, 6);
    // Rounding up to a whole step puts the last grid line on the panel's top edge: 7.3 tries with
    // a step of 2 give an axis to 8.
    const Axis share{0, 100}, tries{0, std::ceil(mostTries / triesStep) * triesStep},
        floors{0, std::ceil(mostFloors / floorStep) * floorStep};

    int top = kTop + 20;
    panel(c, f, top, "passed at the first try (share of seeds)", x, share, 25, "%", rows,
          [](const BalanceReport::Row& r) { return r.firstTryShare * 100; }, Color::from8bit(46, 160, 90));
    top += kPanel + kGap;
    panel(c, f, top, "mean tries, shaded from their 5th to 95th percentile (a seed not passed counts the tries it had)", x,
          tries, triesStep, "", rows, [](const BalanceReport::Row& r) { return r.meanTries; }, Color::from8bit(214, 40, 57),
          [](const BalanceReport::Row& r) { return r.triesLow; }, [](const BalanceReport::Row& r) { return r.triesHigh; },
          kTriesBand);
    top += kPanel + kGap;
    panel(c, f, top, "floors", x, floors, floorStep, "", rows, [](const BalanceReport::Row& r) { return r.floors; },
          Color::from8bit(52, 120, 219));

    // The shared level axis under the last panel.
    const float bottom = float(top + kPanel), left = kLeft + 8, right = float(kWidth - kRight - 8);
    // Levels are whole, so the step is at least 1. Levels 1 to 40 get a step of 5, and the first
    // tick is the first multiple inside the range, 5.
    const double levelStep = std::max(1.0, niceStep(x.high - x.low, 10));
    for (double level = std::ceil(x.low / levelStep) * levelStep; level <= x.high + 1e-9; level += levelStep) {
        float px = float(x.at(level, left, right));
        c.line(px, bottom, px, bottom + 5, kInk);
        std::string label = number(level);
        c.text(f.tick, px - Canvas::textWidth(f.tick, label) / 2, bottom + 8, label, kInk);
    }
    if (x.low == x.high) {
        std::string label = number(x.low);
        c.text(f.tick, (left + right - Canvas::textWidth(f.tick, label)) / 2, bottom + 8, label, kInk);
    }
    const std::string axis = "level";
    c.text(f.label, (kLeft + kWidth - kRight - Canvas::textWidth(f.label, axis)) / 2, bottom + 30, axis, kInk);
    return c;
}
