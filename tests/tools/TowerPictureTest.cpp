/*
 * Checks the drawn tower picture against the JSON report it is drawn from. One test looks up the
 * first cell of each kind in the report, works out the colour it should have and compares the
 * pixel at the cell's centre. The other compares a short and a tall tower to show that height
 * follows the floor count while width stays the same.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/ContentLoader.h"
#include "content/TowerReport.h"
#include "content/TowerTemplates.h"
#include "render/scene/HueShift.h"
#include "tools/TowerPicture.h"

namespace {

using json = nlohmann::ordered_json;

// Loaded on first use and kept for the whole process, so the reports share one copy.
const ContentData& content() {
    static const ContentData data = ContentLoader::loadFile(ContentLoader::defaultPath());
    return data;
}

json report(int level, uint64_t seed) {
    TowerReport::Request r;
    r.level = level;
    r.seed = seed;
    return TowerReport::build(content(), r);
}

// Allows for rounding to 8-bit channels: one step off (1/255) passes, two steps (2/255) fail.
void expectNear(engine::Color got, engine::Color want, const std::string& where) {
    EXPECT_NEAR(got.r, want.r, 1.5 / 255) << where;
    EXPECT_NEAR(got.g, want.g, 1.5 / 255) << where;
    EXPECT_NEAR(got.b, want.b, 1.5 / 255) << where;
}

// Each kind of cell at its first place in the tower, looked up in the JSON.
struct Cell {
    // A floor of -1 means the kind has not been found yet.
    const char* kind;
    int floor = -1, slot = -1;
};

TEST(TowerPictureTest, CellCentresShowTheColoursOfTheJson) {
    struct Tower {
        int level;
        uint64_t seed;
    };
    for (Tower t : {Tower{3, 1}, Tower{40, 3}, Tower{57, 9}}) {
        const json r = report(t.level, t.seed);
        const Canvas picture = TowerPicture::draw(r, t.seed);
        const int hue = r["hue"];
        Cell cells[] = {{"SAFE"}, {"DEAD"}, {"gap"}, {"guard"}, {"moving"}, {"target"}};
        const json& floors = r["floors"];
        for (size_t f = 0; f < floors.size(); ++f)
            for (int s = 0; s < 12; ++s) {
                const json& slot = floors[f]["slots"][size_t(s)];
                // Keeps the first place and ignores later ones, because a found cell no longer has
                // a negative floor.
                auto mark = [&](const char* kind) {
                    for (Cell& c : cells)
                        if (std::string(c.kind) == kind && c.floor < 0) c = {kind, int(f), s};
                };
                // On a target floor the slots' own contents don't matter. Elsewhere one solid slot
                // can be marked up to three times, as its type, a guard and moving.
                if (floors[f]["target"]) mark("target");
                else if (slot.is_null()) mark("gap");
                else {
                    mark(slot["type"] == "SAFE" ? "SAFE" : "DEAD");
                    if (slot["guard"]) mark("guard");
                    if (slot["ctl"].is_object()) mark("moving");
                }
            }
        for (const Cell& c : cells) {
            const std::string where = "level " + std::to_string(t.level) + " " + c.kind + " at floor " +
                                      std::to_string(c.floor) + " slot " + std::to_string(c.slot);
            // A tower may lack guards or moving walls, but safe, deadly, gap and target cells must
            // all turn up.
            if (c.floor < 0) {
                EXPECT_TRUE(std::string(c.kind) == "guard" || std::string(c.kind) == "moving") << where << ": not in the tower";
                continue;
            }
            const json& slot = floors[size_t(c.floor)]["slots"][size_t(c.slot)];
            // Gap and target colours are used as they are; walls are shifted by the tower's hue. A
            // guard or moving cell is expected to show its plain wall colour at the centre, so its
            // mark must leave that pixel free.
            engine::Color want = TowerPicture::kGapColor;
            if (floors[size_t(c.floor)]["target"]) want = TowerTemplates::kTargetColor;
            else if (!slot.is_null())
                want = render::hueShifted(slot["type"] == "DEAD" ? TowerTemplates::kDeadlyColor : TowerTemplates::kSafeColor, hue);
            TowerPicture::Point p = TowerPicture::cellCentre(c.floor, c.slot);
            expectNear(picture.at(int(p.x), int(p.y)), want, where);
        }
    }
}

TEST(TowerPictureTest, ThePictureGrowsByARowPerFloor) {
    const Canvas low = TowerPicture::draw(report(1, 2), 2), high = TowerPicture::draw(report(40, 2), 2);
    const int lowFloors = int(report(1, 2)["floors"].size()), highFloors = int(report(40, 2)["floors"].size());
    ASSERT_EQ(lowFloors, 33);
    ASSERT_EQ(highFloors, 101);
    EXPECT_EQ(low.width(), high.width());
    // Here 101 - 33 = 68 more floors must add exactly 68 row heights; header or margins cancel out
    // in the subtraction.
    EXPECT_EQ(high.height() - low.height(), (highFloors - lowFloors) * TowerPicture::kRowHeight);
    // The last row of the tall tower is drawn: its target floor.
    TowerPicture::Point last = TowerPicture::cellCentre(highFloors - 1, 6);
    expectNear(high.at(int(last.x), int(last.y)), TowerTemplates::kTargetColor, "target of level 40");
}

}  // namespace
