/*
 * Lays out the daily gift panel in code: a shade, a card, a title, one cell for each of the seven
 * days and a close button. build() puts the UIDaySign component on the panel and calls buildCell()
 * day by day; that takes its place from cellBox() and stores the parts it makes in the cell's
 * DaySignItem. What covers what follows the order of creation, so moving a block changes the look.
 * Presses leave through the onClick callbacks to the DaySignItem or the UIDaySign.
 */
#include "content/DaySignPanel.h"

#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/Text.h"
#include "game/screens/DaySignItem.h"
#include "game/screens/UIDaySign.h"

using namespace engine;
using namespace panelkit;

namespace {

const Color kCard = Color::from8bit(34, 45, 78);
const Color kFace = Color::from8bit(238, 243, 255);
const Color kTakenFace = Color::from8bit(178, 188, 206);
const Color kInk = Color::from8bit(38, 50, 84);
const Color kDiamond = Color::from8bit(0, 170, 228);
const Color kTake = Color::from8bit(255, 107, 74);

struct CellBox {
    // x and y are the centre of the cell within the panel, so buildCell() can place parts at plus
    // or minus half the height.
    float x, y, width, height;
};

// Days 1-3, 4-6 in rows; day 7 is the big prize and takes a whole row.
CellBox cellBox(int day) {
    if (day == 7) return {0, -265, 600, 220};
    int i = day - 1;
    // Columns are 205 apart for a width of 190 and rows 245 apart for a height of 230, so both
    // gaps are 15. Day 5 gives i = 4: middle column, second row, centre (0, -15). The outer edges
    // at -300 and 300 match the 600 wide cell of day 7.
    return {-205.0f + 205.0f * float(i % 3), i < 3 ? 230.0f : -15.0f, 190, 230};
}

Image* picture(World& world, GameObject* parent, const std::string& name, const std::string& sprite, Vec3 at,
               float width, float height, Color color, float radius = 24) {
    Image* image = panelkit::addImage(world, parent, name, at, width, height, color, radius);
    image->sprite = sprite;
    return image;
}

// A pile of `count` diamonds around the centre of `o`.
GameObject* diamonds(World& world, GameObject* cell, const std::string& name, int count, float y,
                     float size) {
    GameObject* pile = world.createObject(name, cell);
    pile->transform.setLocalPosition({0, y, 0});
    const float step = size * 0.72f;
    for (int k = 0; k < count; ++k) {
        // Centres the row on zero. At size 69, three pictures stand at about -49.7, 0 and 49.7,
        // and two at -24.8 and 24.8; a single one stays at 0. The step is smaller than the size,
        // so neighbours overlap.
        float x = (float(k) - float(count - 1) * 0.5f) * step;
        float lift = count == 3 && k == 1 ? size * 0.18f : 0;
        picture(world, pile, "diamond", "diamond", {x, lift, 0}, size, size, kDiamond);
    }
    return pile;
}

DaySignItem* buildCell(World& world, GameObject& panel, Camera* uiCamera, int day) {
    const CellBox box = cellBox(day);
    const float h = box.height;
    GameObject* cell = world.createObject("Day" + std::to_string(day), &panel);
    cell->transform.setLocalPosition({box.x, box.y, 0});
    auto* item = cell->addComponent<DaySignItem>();
    item->day = day;
    item->uiCamera = uiCamera;

    // Created back to front: the waiting veil and the take button lie over everything else.
    item->objActive = &picture(world, cell, "objActive", "", {0, 0, 0}, box.width, h, kFace)->gameObject();
    Image* over = picture(world, cell, "objOver", "", {0, 0, 0}, box.width, h, kTakenFace);
    // A child of objOver, so that the check mark is shown and hidden together with the taken face.
    picture(world, &over->gameObject(), "check", "check", {0, -h * 0.08f, 0}, h * 0.42f, h * 0.42f,
            Color::from8bit(39, 174, 96));
    item->objOver = &over->gameObject();
    // The four prize pictures share this spot, one on top of the other, so DaySignItem gets a
    // handle to each. The size is 69 in days 1 to 6 and 66 in the lower cell of day 7.
    const float pictureY = h * 0.08f, size = h * 0.3f;
    item->objDiamond1 = diamonds(world, cell, "objDiamond1", 1, pictureY, size);
    item->objDiamond2 = diamonds(world, cell, "objDiamond2", 2, pictureY, size);
    item->objDiamond3 = diamonds(world, cell, "objDiamond3", 3, pictureY, size);
    item->objDiamond4 =
        &picture(world, cell, "objDiamond4", "gift", {0, pictureY, 0}, size, size, kTake)->gameObject();
    item->objDiamond4->setActive(false);

    Text* label =
        addText(world, cell, "txtDay", "Day" + std::to_string(day), {0, h * 0.5f - 34, 0}, 34, kInk);
    label->bold = true;
    label->width = box.width;
    // All seven cells bind under the same names; the day passed along is what tells them apart.
    bind(label, "DaySignItem.txtDay", day);
    item->txtDay = label;
    Text* prize = addText(world, cell, "txtPrize", "0", {0, -h * 0.14f, 0}, 34, kInk);
    prize->bold = true;
    prize->width = box.width;
    bind(prize, "DaySignItem.txtPrize", day);
    item->txtPrize = prize;

    item->objInactive =
        &picture(world, cell, "objInactive", "", {0, 0, 0}, box.width, h, Color{0.08f, 0.1f, 0.18f, 0.5f})
             ->gameObject();

    // The whole cell takes the press; the badge says so.
    GameObject* sign = world.createObject("btnSign", cell);
    auto* button = sign->addComponent<Button>();
    button->width = box.width;
    button->height = h;
    // The callback holds a bare pointer to the item, so the button must not outlive the cell that
    // carries it.
    button->onClick.push_back([item] { item->OnBtnTakePrize(); });
    bind(button, "DaySignItem.btnSign", "DaySignItem.OnBtnTakePrize", day);
    auto* frame = sign->addComponent<Image>();  // clear: the cell's face shows through
    frame->width = box.width;
    frame->height = h;
    frame->color = Color{1, 1, 1, 0};
    Image* badge = picture(world, sign, "badge", "", {0, -h * 0.5f + 38, 0}, 150, 52, kTake, 26);
    addText(world, &badge->gameObject(), "label", "TAKE", {0, 0, 0}, 30)->bold = true;
    item->btnSign = sign;
    return item;
}

}  // namespace

UIDaySign* DaySignPanel::build(World& world, GameObject& panel, Camera* uiCamera) {
    auto* screen = panel.addComponent<UIDaySign>();
    addShade(world, &panel);
    picture(world, &panel, "card", "", {0, -45, 0}, 660, 1050, kCard, 40);
    addText(world, &panel, "title", "DAILY GIFT", {0, 410, 0}, 64)->bold = true;
    for (int day = 1; day <= 7; ++day) buildCell(world, panel, uiCamera, day);
    Button* close =
        addButton(world, &panel, "btnClose", "CLOSE", {0, -480, 0}, Color::from8bit(149, 165, 166));
    close->onClick.push_back([screen] { screen->OnBtnClose(); });
    bind(close, "UIDaySign.btnClose", "UIDaySign.OnBtnClose");
    return screen;
}
