/*
 * Paints a tower report as a grid, one row per floor and one column per 30 degrees, under a title
 * and legend. draw() sizes the canvas from the floor count, shifts the piece colours by the
 * report's hue, and passes the same colours to the header and the cells so the legend matches.
 * Within a row the order matters: target band, cells with their marks, then items on top. The
 * marks keep to the top and bottom of a cell. The legend reuses the functions that draw the marks,
 * shifting their positions to fit.
 */
#include "tools/TowerPicture.h"

#include <cmath>
#include <string>

#include "content/TowerTemplates.h"
#include "render/scene/HueShift.h"
#include "render/text/FontAtlas.h"

using engine::Color;
using json = nlohmann::ordered_json;

namespace {

constexpr Color kPaper = Color::from8bit(250, 250, 252);
constexpr Color kInk = Color::from8bit(40, 44, 52);
constexpr Color kFaint = Color::from8bit(130, 136, 148);
constexpr Color kWhite{1, 1, 1, 1};

struct Look {
    Color safe, deadly;
};

struct Fonts {
    render::FontAtlas title{render::FontAtlas::boldFontPath(), 22};
    render::FontAtlas label{render::FontAtlas::regularFontPath(), 13};
    render::FontAtlas small{render::FontAtlas::regularFontPath(), 10};
};

// Marks read on any cell: dark on bright pieces, white on dark ones.
Color markOn(Color cell) {
    // Green weighs most, as it looks brightest: pure green (0.7152) gets dark marks, pure red
    // (0.2126) white ones.
    float luminance = 0.2126f * cell.r + 0.7152f * cell.g + 0.0722f * cell.b;
    return luminance > 0.45f ? kInk : kWhite;
}

float slotX(float slot) { return float(TowerPicture::kLeft) + slot * float(TowerPicture::kCellWidth); }
float rowY(int floor) { return float(TowerPicture::kHeader + floor * TowerPicture::kRowHeight); }

void guardPost(Canvas& c, float x, float y, Color mark) {
    // A wall stands on the middle of its piece: a post in the cell's top band.
    float mid = x + TowerPicture::kCellWidth * 0.5f;
    c.fillRect(mid - 3, y + 1, 6, 9, mark);
    // Drawn one pixel inside the first rectangle, which leaves an outline in the mark colour, so
    // the post stands out even on a deadly cell.
    c.fillRect(mid - 2, y + 2, 4, 7, TowerTemplates::kDeadlyColor);
}

void movingMark(Canvas& c, const Fonts& f, float x, float y, const json& ctl, Color mark) {
    const bool fan = ctl.value("kind", "") == "fan";
    // A swinging piece turns at its speed both ways; a forward one keeps the sign of its own.
    const double speed = ctl.value("speed", 0.0);
    // The bottom band: an arrow for the way it turns (both ways for a swinging piece), its speed.
    float ay = y + TowerPicture::kRowHeight - 6, ax0 = x + 5, ax1 = x + 21;
    c.line(ax0, ay, ax1, ay, mark, 1.5f);
    if (fan || speed < 0) c.triangle(ax0 - 1, ay, ax0 + 4, ay - 3.5f, ax0 + 4, ay + 3.5f, mark);
    if (fan || speed >= 0) c.triangle(ax1 + 1, ay, ax1 - 4, ay - 3.5f, ax1 - 4, ay + 3.5f, mark);
    // The arrow carries the direction, so the number drops the sign: -42.6 shows an arrow to the
    // left and 43.
    c.text(f.small, x + 24, y + TowerPicture::kRowHeight - 12, std::to_string(int(std::lround(std::fabs(speed)))), mark);
}

void item(Canvas& c, double angle, float y, Color colour, const char* letter, const Fonts& f) {
    // A cell spans 30 degrees and slotX takes fractions: 45 gives slot 1.5, the middle of the
    // second cell, and 30 the border between the first two. The angle isn't wrapped, so it should
    // lie within 0 to 360.
    float x = slotX(float(angle / 30.0));
    c.disc(x, y + 6, 6.5f, kInk);
    c.disc(x, y + 6, 5.5f, colour);
    c.text(f.small, x - Canvas::textWidth(f.small, letter) * 0.5f, y + 1, letter, kInk);
}

// x is a reference and moves past the swatch and its name, so successive calls line up side by
// side. The frame keeps pale colours visible on the paper.
void swatch(Canvas& c, const Fonts& f, float& x, float y, Color colour, const std::string& name) {
    c.fillRect(x, y, 16, 16, colour);
    c.frameRect(x, y, 16, 16, kFaint);
    x += 22;
    x += c.text(f.label, x, y, name, kInk) + 16;
}

void header(Canvas& c, const Fonts& f, const json& report, uint64_t seed, const Look& look) {
    const int floors = int(report["floors"].size());
    std::string title = "LEVEL " + std::to_string(report.value("level", 0)) + "   SEED " + std::to_string(seed) + "   " +
                        std::to_string(floors) + " FLOORS   HUE " + std::to_string(report.value("hue", 0));
    if (report.value("gameType", "") == "ENDLESS") title += "   ENDLESS";
    c.text(f.title, 12, 12, title, kInk);
    float x = 12, y = 50;
    swatch(c, f, x, y, look.safe, "safe");
    swatch(c, f, x, y, look.deadly, "deadly");
    swatch(c, f, x, y, TowerPicture::kGapColor, "gap");
    swatch(c, f, x, y, TowerTemplates::kTargetColor, "target");
    x = 12;
    y = 74;
    c.fillRect(x, y, 16, 16, look.safe);
    // guardPost centres on a full cell, 24 pixels in; starting 16 to the left puts the post at x +
    // 8, the middle of this 16 pixel swatch.
    guardPost(c, x - 16, y, markOn(look.safe));
    x += 22;
    x += c.text(f.label, x, y, "guard", kInk) + 16;
    json fan = {{"kind", "fan"}, {"speed", 30}};
    // movingMark draws in the bottom band of a 28 pixel row. This offset brings its arrow to y +
    // 11, beside the label; a change to kRowHeight is cancelled out.
    movingMark(c, f, x - 4, y - TowerPicture::kRowHeight + 17, fan, kInk);
    x += 44;
    x += c.text(f.label, x, y, "moving, degrees a second", kInk) + 16;
    // item() takes an angle, so this inverts its formula: the result is the angle whose disc is
    // centred at x + 6.
    item(c, (x + 6 - TowerPicture::kLeft) * 30.0 / TowerPicture::kCellWidth, y - 2, TowerTemplates::kPowerColor, "P", f);
    x += 20;
    x += c.text(f.label, x, y, "power", kInk) + 16;
    item(c, (x + 6 - TowerPicture::kLeft) * 30.0 / TowerPicture::kCellWidth, y - 2, TowerTemplates::kDiamondColor, "D", f);
    x += 20;
    c.text(f.label, x, y, "diamond", kInk);
}

}  // namespace

TowerPicture::Point TowerPicture::cellCentre(int floor, int slot) {
    // Cell (0, 0) gives (80, 114). At 14 pixels into the row, the point lies below the item discs,
    // which end near 13, and above the speed text, which starts at 16.
    return {slotX(float(slot)) + kCellWidth * 0.5f, rowY(floor) + kRowHeight * 0.5f};
}

Canvas TowerPicture::draw(const json& report, uint64_t seed) {
    static const Fonts fonts;
    // The report must hold "floors", and each floor "slots": reading a missing key with [] from a
    // const json object is not allowed. Fields read with value() may be absent and fall back to a
    // default.
    const json& floors = report["floors"];
    const int hue = report.value("hue", 0);
    const Look look{render::hueShifted(TowerTemplates::kSafeColor, hue), render::hueShifted(TowerTemplates::kDeadlyColor, hue)};
    // Ten floors make 56 + 12 * 48 + 96 = 728 by 100 + 10 * 28 + 16 = 396 pixels.
    Canvas c(kLeft + 12 * kCellWidth + kRight, kHeader + int(floors.size()) * kRowHeight + kFooter, kPaper);
    header(c, fonts, report, seed, look);

    for (size_t row = 0; row < floors.size(); ++row) {
        const json& floor = floors[row];
        const int index = int(row);
        const float y = rowY(index);
        std::string number = std::to_string(floor.value("level", index));
        c.text(fonts.label, kLeft - 8 - Canvas::textWidth(fonts.label, number), y + 6, number, kFaint);
        // The band goes down before the slots. Empty slots of a target floor are then left
        // unpainted below, so the band shows through, while real pieces still cover it.
        if (floor.value("target", false)) {
            c.fillRect(slotX(0) + 1, y + 1, 12 * kCellWidth - 2, kRowHeight - 2, TowerTemplates::kTargetColor);
            c.text(fonts.label, slotX(12) + 8, y + 6, "TARGET", kInk);
        }
        const json& slots = floor["slots"];
        for (int slot = 0; slot < 12 && size_t(slot) < slots.size(); ++slot) {
            const json& piece = slots[size_t(slot)];
            const float x = slotX(float(slot));
            // A null slot is a gap. It must be handled before the value() calls, which throw on
            // anything but an object.
            if (piece.is_null()) {
                if (!floor.value("target", false)) c.fillRect(x + 1, y + 1, kCellWidth - 2, kRowHeight - 2, kGapColor);
                continue;
            }
            const Color colour = piece.value("type", "") == "DEAD" ? look.deadly : look.safe;
            // The one pixel inset on each side leaves thin lines of paper between the cells.
            c.fillRect(x + 1, y + 1, kCellWidth - 2, kRowHeight - 2, colour);
            if (piece.value("guard", false)) guardPost(c, x, y, markOn(colour));
            if (piece.contains("ctl") && piece["ctl"].is_object()) movingMark(c, fonts, x, y, piece["ctl"], markOn(colour));
        }
        // Items follow the slot loop because a disc can straddle two cells, and the next cell
        // would paint over half of it. The number test skips a key that holds null, on which
        // get<double>() would throw.
        if (floor.contains("power") && floor["power"].is_number())
            item(c, floor["power"].get<double>(), y, TowerTemplates::kPowerColor, "P", fonts);
        if (floor.contains("diamond") && floor["diamond"].is_number())
            item(c, floor["diamond"].get<double>(), y, TowerTemplates::kDiamondColor, "D", fonts);
    }
    return c;
}
