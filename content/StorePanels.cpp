/*
 * Builds the store, the purchase dialog and the new-ball notice in panels that GameUI already
 * holds. The three share small helpers for pictures, prices and close buttons, but no objects. The
 * store has two pages, each with its tab mark, a grid and one cell template that is handed to
 * UIStore together with the container. Widgets made later draw over earlier ones, and the cells
 * depend on that: a cover hides the face made before it.
 */
#include "content/StorePanels.h"

#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/Text.h"
#include "game/screens/GameUI.h"
#include "game/screens/ShopBallItem.h"
#include "game/screens/ShopEffectItem.h"
#include "game/screens/UIDoBuy.h"
#include "game/screens/UIStore.h"
#include "game/screens/UIUnlockTip.h"

using namespace engine;
using namespace panelkit;

namespace storepanels {
namespace {

const Color kCard{0.07f, 0.08f, 0.13f, 1};
const Color kCell = Color::from8bit(44, 52, 74);
const Color kChosenCell = Color::from8bit(92, 76, 34);
const Color kChosen = Color::from8bit(255, 200, 61);
const Color kDiamond = Color::from8bit(80, 230, 255);
const Color kLockShade{0, 0, 0, 0.55f};

// Cells are 196 wide on a pitch of 212, which leaves 16 between neighbours; three columns take 3 x
// 212 = 636 of the 720 units.
constexpr float kCellSize = 196;
constexpr float kCellPitch = 212;

// The kit's picture, of a sprite (empty: a plain panel).
Image* addImage(World& world, GameObject* parent, const std::string& name, const std::string& sprite, Vec3 at,
                float width, float height, Color color, float corner = 16) {
    // The qualifier is needed: inside storepanels this function hides the kit's one of the same
    // name.
    Image* image = panelkit::addImage(world, parent, name, at, width, height, color, corner);
    image->sprite = sprite;
    return image;
}

void addCard(World& world, GameObject* panel, float width, float height, float centerY = 0) {
    addImage(world, panel, "card", "", {0, centerY, 0}, width, height, kCard, 40);
}

// A round button with one picture, for closing a panel.
Button* addCloseButton(World& world, GameObject* parent, Vec3 at) {
    // A radius of 48, half of 96, makes the face round. The Button goes on the picture's own
    // object, so the two move together; the press handler is left to the caller.
    Image* back = addImage(world, parent, "btnClose", "", at, 96, 96, Color{1, 1, 1, 0.12f}, 48);
    addImage(world, &back->gameObject(), "icon", "close", {0, 0, 0}, 52, 52, {1, 1, 1, 1});
    auto* button = back->gameObject().addComponent<Button>();
    button->width = button->height = 96;
    return button;
}

// "◆ 250": the diamond picture and a count beside it.
// Centred on `at`; a left-aligned count starts beside the picture and grows to the right.
Text* addPrice(World& world, GameObject* parent, const std::string& name, Vec3 at, float size,
               Text::Align align = Text::Align::Center) {
    // The picture ends at at.x - 0.4 x size and a left-aligned count begins at at.x - 0.3 x size.
    // For the store's balance, at.x -230 and size 40, the picture covers -286 to -246; the box is
    // 128 wide with its centre at -230 - 12 + 64 = -178, so the digits start at -242. With centred
    // text the gap depends on the number's length.
    addImage(world, parent, name + "Icon", "diamond", {at.x - size * 0.9f, at.y, 0}, size, size, kDiamond);
    const float width = size * 3.2f;
    const float x = align == Text::Align::Left ? at.x - size * 0.3f + width * 0.5f : at.x + size * 0.5f;
    Text* price = addText(world, parent, name, "0", {x, at.y, 0}, size);
    price->width = width;
    price->bold = true;
    price->align = align;
    return price;
}

// A cell's lock: the cell darkened and a padlock, over what it takes (a price, a level) under it.
GameObject* addLock(World& world, GameObject* cell, const std::string& name) {
    // Everything hangs under one object, so switching it off removes the lock whole, with the
    // price or level text the caller adds to it.
    GameObject* lock = world.createObject(name, cell);
    // Only over the icon: a software renderer pays for every shaded pixel.
    addImage(world, lock, "shade", "", {0, 4, 0}, 150, 150, kLockShade, 75);
    addImage(world, lock, "padlock", "lock", {0, 22, 0}, 64, 64, {1, 1, 1, 0.95f});
    return lock;
}

GameObject* ballCellTemplate(World& world, GameObject* container) {
    // The chosen ball's cell is warm with a check; every other one has the plain face over that.
    Image* chosen = addImage(world, container, "ballItem", "", {0, 0, 0}, kCellSize, kCellSize, kChosenCell, 26);
    GameObject* cell = &chosen->gameObject();
    auto* press = cell->addComponent<Button>();
    press->width = press->height = kCellSize;
    bind(press, "UIStore.ballItem", "UIStore.OnBtnUnlockBall");
    auto* item = cell->addComponent<ShopBallItem>();
    addImage(world, cell, "check", "check", {66, 66, 0}, 44, 44, kChosen);
    // Same size and place as the warm face, and made after it and the check: shown, it covers
    // both; hidden, both appear. The icon and the locks have to be made after this, or it would
    // cover them too.
    Image* noSelect = addImage(world, cell, "noSelect", "", {0, 0, 0}, kCellSize, kCellSize, kCell, 26);
    bind(noSelect, "ShopBallItem.noSelect");
    item->noSelect = &noSelect->gameObject();
    item->icon = addImage(world, cell, "icon", "", {0, 4, 0}, 136, 136, {1, 1, 1, 1});
    GameObject* lock = addLock(world, cell, "objLock");
    // The lock object has no Image itself, so bind is given one from its children.
    bind(lock->getComponentInChildren<Image>(), "ShopBallItem.objLock");
    item->objLock = lock;
    item->textDiamond = addPrice(world, lock, "textDiamond", {0, -56, 0}, 34);
    bind(item->textDiamond.get(), "ShopBallItem.textDiamond");
    // The second lock, for a ball that comes with a level instead of a price. It lies exactly over
    // the first, so at most one of them should show.
    GameObject* levelLock = addLock(world, cell, "objOnlyLock");
    bind(levelLock->getComponentInChildren<Image>(), "ShopBallItem.objOnlyLock");
    item->objOnlyLock = levelLock;
    item->textLevel = addText(world, levelLock, "textLevel", "LEVEL 20", {0, -56, 0}, 30);
    item->textLevel->bold = true;
    bind(item->textLevel.get(), "ShopBallItem.textLevel");
    return cell;
}

// The whole gold face lies under a black cover. The item keeps that cover as an Image, not as an
// object, since its alpha makes the difference: at 1 the gold is gone, at 0.8 a fifth of it comes
// through, so red 255 gives 51.
GameObject* effectCellTemplate(World& world, GameObject* container) {
    Image* edge = addImage(world, container, "effectItem", "", {0, 0, 0}, kCellSize, kCellSize, kChosen, 26);
    GameObject* cell = &edge->gameObject();
    auto* press = cell->addComponent<Button>();
    press->width = press->height = kCellSize;
    bind(press, "UIStore.effectItem", "UIStore.OnBtnUnlockEffect");
    auto* item = cell->addComponent<ShopEffectItem>();
    // Black over the gold: see-through on the chosen effect, solid on the others.
    item->noSelect = addImage(world, cell, "noSelect", "", {0, 0, 0}, kCellSize, kCellSize, {0, 0, 0, 1}, 26);
    bind(item->noSelect.get(), "ShopEffectItem.noSelect");
    // The preview plays around a ball, as it does in the game.
    item->item = &addImage(world, cell, "item", "circle", {0, 10, 0}, 56, 56, {0.92f, 0.94f, 1, 1})->gameObject();
    // This lock has no shade, so the preview stays in clear view; the padlock sits in the upper
    // right corner, away from it.
    GameObject* lock = world.createObject("objLock", cell);
    addImage(world, lock, "padlock", "lock", {64, 64, 0}, 44, 44, {1, 1, 1, 0.95f});
    bind(lock->getComponentInChildren<Image>(), "ShopEffectItem.objLock");
    item->objLock = lock;
    item->textDiamond = addPrice(world, lock, "textDiamond", {0, -66, 0}, 32);
    bind(item->textDiamond.get(), "ShopEffectItem.textDiamond");
    return cell;
}

GameObject* addGrid(World& world, GameObject* page, const std::string& name, float centerY) {
    GameObject* grid = world.createObject(name, page);
    grid->transform.setLocalPosition({0, centerY, 0});
    auto* layout = grid->addComponent<GridLayout>();
    layout->columns = 3;
    // The step is the pitch, not the cell's own size; with kCellSize here the cells would touch.
    layout->cellWidth = layout->cellHeight = kCellPitch;
    return grid;
}

// Centred at -150 and 150 and 280 wide, the two tabs stand 20 units apart. Button and Image both
// get the size, so the press area matches the face.
Button* addTab(World& world, GameObject* panel, const std::string& name, const std::string& label, float x) {
    Button* tab = addButton(world, panel, name, label, {x, 420, 0}, kBlue);
    tab->width = 280;
    tab->height = 96;
    auto* face = tab->gameObject().getComponent<Image>();
    face->width = 280;
    face->height = 96;
    face->cornerRadius = 48;
    return tab;
}

// Each page carries the mark under its own tab, so the mark follows the page shown.
void addTabMark(World& world, GameObject* page, float x) {
    // x has to be that of the page's tab. The mark's top edge, 362 + 4 = 366, is 6 units under the
    // tab's lower edge at 420 - 48 = 372.
    addImage(world, page, "tabMark", "", {x, 362, 0}, 200, 8, kChosen, 4);
}

void buildStore(World& world, GameUI& ui, Camera* uiCamera) {
    GameObject* panel = ui.panelStore.get();
    auto* store = panel->addComponent<UIStore>();
    store->uiCamera = uiCamera;
    // A page of its own, a little beyond the screen's edges: nothing under it needs drawing.
    addImage(world, panel, "page", "", {0, 0, 0}, 760, 1320, kCard, 0);
    addText(world, panel, "title", "STORE", {0, 540, 0}, 64)->bold = true;
    Button* close = addCloseButton(world, panel, {270, 540, 0});
    bind(close, "UIStore.btnClose", "UIStore.OnBtnClose");
    // This lambda and those below hold a bare pointer to the UIStore on the same panel, which has
    // to live as long as the buttons.
    close->onClick.push_back([store] { store->OnBtnClose(); });

    Text* diamonds = addPrice(world, panel, "textDiamond", {-230, 540, 0}, 40, Text::Align::Left);
    bind(diamonds, "UIStore.textDiamond");
    store->textDiamond = diamonds;

    Button* balls = addTab(world, panel, "btnStore", "BALLS", -150);
    bind(balls, "UIStore.btnStore", "UIStore.OnBtnStore");
    balls->onClick.push_back([store] { store->OnBtnStore(); });
    Button* effects = addTab(world, panel, "btnEffects", "EFFECTS", 150);
    bind(effects, "UIStore.btnEffects", "UIStore.OnBtnEffects");
    effects->onClick.push_back([store] { store->OnBtnEffects(); });

    // Both pages lie in the same area, so one has to be hidden while the other shows. Mark, grid
    // and hint are children of a page and go with it; title, balance, tabs and video button belong
    // to the panel and stay.
    GameObject* ballPage = world.createObject("objBallsRoot", panel);
    store->objBallsRoot = ballPage;
    addTabMark(world, ballPage, -150);
    GameObject* ballGrid = addGrid(world, ballPage, "objBallContainer", 20);
    store->objBallContainer = ballGrid;
    // The template is made inside the container, so it is itself one of the grid's children.
    store->objBallItemPrefeb = ballCellTemplate(world, ballGrid);
    addText(world, ballPage, "hint", "Every ball you own adds 1 point to each floor", {0, -335, 0}, 26,
            {1, 1, 1, 0.7f});

    GameObject* effectPage = world.createObject("objBallEffectsRoot", panel);
    store->objBallEffectsRoot = effectPage;
    addTabMark(world, effectPage, 150);
    GameObject* effectGrid = addGrid(world, effectPage, "objBallEffectContainer", 120);
    store->objBallEffectContainer = effectGrid;
    store->objBallEffectPrefeb = effectCellTemplate(world, effectGrid);
    addText(world, effectPage, "hint", "Every effect you own adds a continue each day", {0, -180, 0}, 26,
            {1, 1, 1, 0.7f});

    // Hidden while no video is ready.
    Button* video = addButton(world, panel, "btnStorePlayAd", "", {0, -470, 0}, kGreen);
    video->width = 400;
    video->gameObject().getComponent<Image>()->width = 400;
    addImage(world, &video->gameObject(), "icon", "video", {-120, 0, 0}, 64, 64, {1, 1, 1, 1});
    // A fixed text without a bind, so it has to be changed by hand if the prize for a video
    // changes.
    addText(world, &video->gameObject(), "caption", "+50", {40, 0, 0}, 48)->bold = true;
    addImage(world, &video->gameObject(), "diamond", "diamond", {130, 0, 0}, 46, 46, kDiamond);
    bind(video, "UIStore.btnStorePlayAd", "UIStore.OnBtnStorePlayAd");
    video->onClick.push_back([store] { store->OnBtnStorePlayAd(); });
    // The object, not the Button, so that the face and its pictures go too when it is hidden.
    store->btnStorePlayAd = &video->gameObject();
}

void buildDoBuy(World& world, GameUI& ui) {
    GameObject* panel = ui.panelDoBuy.get();
    auto* dialog = panel->addComponent<UIDoBuy>();
    addShade(world, panel);
    addCard(world, panel, 620, 820, 20);
    addText(world, panel, "title", "UNLOCK", {0, 350, 0}, 60)->bold = true;
    Button* close = addCloseButton(world, panel, {240, 350, 0});
    bind(close, "UIDoBuy.btnClose", "UIDoBuy.OnBtnClose");
    close->onClick.push_back([dialog] { dialog->OnBtnClose(); });
    // A dark stage for the icon, and for an effect that plays in its place.
    addImage(world, panel, "stage", "", {0, 140, 0}, 300, 300, kCell, 150);
    // Scaled up, so an effect that plays under it shows larger than in its cell; the icon's own
    // size stays 220.
    constexpr float kStageScale = 1.6f;
    dialog->sprite = addImage(world, panel, "sprite", "", {0, 140, 0}, 220 / kStageScale, 220 / kStageScale, {1, 1, 1, 1});
    // A size of 220 / 1.6 = 137.5 times the scale of 1.6 gives 220 again, while whatever hangs
    // under the sprite grows by 1.6. Size and scale have to use the same factor.
    dialog->sprite->gameObject().transform.setLocalScale({kStageScale, kStageScale, kStageScale});
    bind(dialog->sprite.get(), "UIDoBuy.sprite");

    dialog->unlockDesc = addText(world, panel, "unlockDesc", "", {0, -70, 0}, 30, {1, 1, 1, 0.85f});
    dialog->unlockDesc->width = 520;
    dialog->unlockDesc->height = 90;
    bind(dialog->unlockDesc.get(), "UIDoBuy.unlockDesc");
    // Lies almost where the buy button does, but is a child of the panel and not of objButton, so
    // hiding the button leaves these words visible.
    dialog->unlockTip = addText(world, panel, "unlockTip", "", {0, -230, 0}, 40, kChosen);
    dialog->unlockTip->bold = true;
    bind(dialog->unlockTip.get(), "UIDoBuy.unlockTip");

    // The buy button carries the price; a ball that comes with a level shows neither.
    GameObject* buttons = world.createObject("objButton", panel);
    dialog->objButton = buttons;
    Button* buy = addButton(world, buttons, "btnDiamondBuy", "", {0, -240, 0}, kGreen);
    buy->width = 400;
    buy->gameObject().getComponent<Image>()->width = 400;
    bind(buy, "UIDoBuy.btnDiamondBuy", "UIDoBuy.OnBtnDiamondBuy");
    buy->onClick.push_back([dialog] { dialog->OnBtnDiamondBuy(); });
    dialog->textPrize = addPrice(world, &buy->gameObject(), "textPrize", {0, 0, 0}, 48);
    bind(dialog->textPrize.get(), "UIDoBuy.textPrize");
}

void buildUnlockTip(World& world, GameUI& ui) {
    GameObject* panel = ui.panelUnlockTip.get();
    auto* tip = panel->addComponent<UIUnlockTip>();
    addShade(world, panel);
    addCard(world, panel, 620, 860, 0);
    addText(world, panel, "title", "NEW BALL!", {0, 340, 0}, 64)->bold = true;
    Button* close = addCloseButton(world, panel, {240, 340, 0});
    bind(close, "UIUnlockTip.btnClose", "UIUnlockTip.OnBtnClose");
    close->onClick.push_back([tip] { tip->OnBtnClose(); });
    // Stage and sprite share a centre and have to be moved together; the 230-unit picture leaves
    // 35 units of the stage on each side.
    addImage(world, panel, "stage", "", {0, 120, 0}, 300, 300, kCell, 150);
    tip->sprite = addImage(world, panel, "sprite", "", {0, 120, 0}, 230, 230, {1, 1, 1, 1});
    bind(tip->sprite.get(), "UIUnlockTip.sprite");
    addText(world, panel, "caption", "Unlocked for passing the level", {0, -70, 0}, 30, {1, 1, 1, 0.85f});
    Button* use = addButton(world, panel, "btnUse", "USE", {0, -190, 0}, kGreen);
    bind(use, "UIUnlockTip.btnUse", "UIUnlockTip.OnUse");
    use->onClick.push_back([tip] { tip->OnUse(); });
    Button* next = addButton(world, panel, "btnContinue", "CONTINUE", {0, -330, 0}, kBlue);
    bind(next, "UIUnlockTip.btnContinue", "UIUnlockTip.OnContinue");
    next->onClick.push_back([tip] { tip->OnContinue(); });
}

}  // namespace

// The three panels must already exist in gameUi. Call it once: a second call would add the
// components and widgets again. The camera goes to the store alone.
void build(World& world, GameUI& gameUi, Camera* uiCamera) {
    buildStore(world, gameUi, uiCamera);
    buildDoBuy(world, gameUi);
    buildUnlockTip(world, gameUi);
}

}  // namespace storepanels
