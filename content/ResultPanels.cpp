/*
 * Builds the two end-of-level screens in panels that GameUI already holds: shade, card and
 * counters first, then texts, bars and buttons drawn over them. The fail screen pairs two bars
 * with words and offers a continue; the pass screen shows the prize and a button to double it. The
 * widgets a screen works with are stored in UIFail or UIPass, and presses call back into the same
 * component.
 */
#include "content/ResultPanels.h"

#include "content/MainPanels.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/screens/GameUI.h"
#include "game/screens/UIFail.h"
#include "game/screens/UIPass.h"

using namespace engine;
using namespace panelkit;

namespace resultpanels {

namespace {

const Color kGold = Color::from8bit(243, 156, 18);
const Color kDiamond = Color::from8bit(80, 230, 255);

// A bar that only shows a value.
Slider* addBar(World& world, GameObject* parent, const char* name, float y, float width, float x = 0) {
    // Leaves the slider's range as it comes; a caller that needs another sets maxValue itself, as
    // buildFail does for the seconds.
    GameObject* o = world.createObject(name, parent);
    o->transform.setLocalPosition({x, y, 0});
    auto* bar = o->addComponent<Slider>();
    bar->width = width;
    bar->height = 22;
    bar->raycastTarget = false;
    return bar;
}

// A bar's value in words, at the right of a bar made by addBar at x = -40.
Text* addBarLabel(World& world, GameObject* parent, const char* name, const char* text, float y) {
    // A bar 400 wide centred at -40 ends at x 160. This box, 110 wide and centred at 225, begins
    // at 170, so 10 units stay between them; a wider bar would run into its words.
    Text* label = addText(world, parent, name, text, {225, y, 0}, 34);
    label->width = 110;
    label->bold = true;
    return label;
}

}  // namespace

void buildFail(World& world, GameUI* gameUi) {
    GameObject* fail = gameUi->panelFailMenu.get();
    auto* screen = fail->addComponent<UIFail>();
    addShade(world, fail);
    mainpanels::addCard(world, fail, 0, 960);
    // The card's top edge is at y 480, so the counters at 516 and 576 stand clear above it.
    mainpanels::addAlwaysShow(world, fail);
    screen->textCurLevel = addText(world, fail, "textCurLevel", "LEVEL 1", {0, 448, 0}, 42);
    bind(screen->textCurLevel.get(), "UIFail.textCurLevel");
    addText(world, fail, "title", "FAILED", {0, 384, 0}, 70)->bold = true;
    screen->score = addText(world, fail, "score", "0", {0, 298, 0}, 80);
    screen->score->bold = true;
    bind(screen->score.get(), "UIFail.score");
    // Each bar with its label at its right: how far the player got, the seconds to continue.
    screen->progress = addBar(world, fail, "progress", 228, 400, -40);
    bind(screen->progress.get(), "UIFail.progress");
    screen->txtHowFar = addBarLabel(world, fail, "txtHowFar", "0%", 228);
    bind(screen->txtHowFar.get(), "UIFail.txtHowFar");

    // The seconds left to continue, in a ring, over their bar.
    addPicture(world, fail, "clock", "ring", {0, 105, 0}, 150, Color{1, 1, 1, 0.85f});
    screen->txtProgress = addText(world, fail, "txtProgress", "5", {0, 105, 0}, 72);
    screen->txtProgress->bold = true;
    bind(screen->txtProgress.get(), "UIFail.txtProgress");
    screen->sliderLeftTime = addBar(world, fail, "sliderLeftTime", 5, 400, -40);
    // Puts the full bar at 5, the number the ring and the label also start with; the three have to
    // agree.
    screen->sliderLeftTime->maxValue = 5;
    bind(screen->sliderLeftTime.get(), "UIFail.sliderLeftTime");
    screen->txtSecondsLeft = addBarLabel(world, fail, "txtSecondsLeft", "5 s", 5);
    bind(screen->txtSecondsLeft.get(), "UIFail.txtSecondsLeft");

    Button* go = addButton(world, fail, "btnContinue", "CONTINUE", {0, -95, 0}, kGold);
    // Face and press area are widened together, so presses count over the whole picture. Half the
    // width is 210, which leaves 12 units beyond the mark at the right, ending at 170 + 28 = 198.
    go->gameObject().getComponent<Image>()->width = go->width = 420;
    bind(go, "UIFail.btnContinue", "UIFail.OnBtnContinue");
    go->onClick.push_back([screen] { screen->OnBtnContinue(); });
    screen->btnContinue = go;
    // A token pays this continue; without one the button plays a video.
    Image* token =
        addPicture(world, &go->gameObject(), "cure", "heart", {170, 0, 0}, 56, Color::from8bit(255, 92, 122));
    screen->cure = &token->gameObject();
    bind(token, "UIFail.cure");
    // Lies on the same spot as the token, so only one of the two should be visible. Neither is
    // hidden here; the component holds both objects to switch them.
    Image* video = addPicture(world, &go->gameObject(), "videoMark", "video", {170, 0, 0}, 56);
    screen->videoMark = &video->gameObject();
    bind(video, "UIFail.videoMark");

    Button* restart = addButton(world, fail, "btnRestart", "RESTART", {0, -220, 0}, kBlue);
    bind(restart, "UIFail.btnRestart", "UIFail.OnBtnRestart");
    restart->onClick.push_back([screen] { screen->OnBtnRestart(); });

    Button* home = mainpanels::addIconButton(world, fail, "btnHome", "home", "HOME", -180, -360);
    bind(home, "UIFail.btnHome", "UIFail.OnBtnHome");
    home->onClick.push_back([screen] { screen->OnBtnHome(); });
    Button* shop = mainpanels::addIconButton(world, fail, "btnShop", "store", "STORE", 0, -360);
    bind(shop, "UIFail.btnShop", "UIFail.OnBtnShop");
    shop->onClick.push_back([screen] { screen->OnBtnShop(); });
    Button* config = mainpanels::addIconButton(world, fail, "btnConfig", "settings", "SETTINGS", 180, -360);
    bind(config, "UIFail.btnConfig", "UIFail.OnBtnConfig");
    config->onClick.push_back([screen] { screen->OnBtnConfig(); });
}

void buildPass(World& world, GameUI* gameUi) {
    GameObject* pass = gameUi->panelPass.get();
    auto* screen = pass->addComponent<UIPass>();
    // Taken from GameUI as it is at this moment, so gameUi->uiCamera has to be set before this
    // call.
    screen->uiCamera = gameUi->uiCamera;
    addShade(world, pass);
    mainpanels::addCard(world, pass, 0, 960);
    mainpanels::addAlwaysShow(world, pass);
    screen->textCurLevel = addText(world, pass, "textCurLevel", "LEVEL 1", {0, 420, 0}, 50);
    bind(screen->textCurLevel.get(), "UIPass.textCurLevel");
    addText(world, pass, "title", "PASSED!", {0, 335, 0}, 90)->bold = true;
    screen->textScore = addText(world, pass, "textScore", "0", {0, 225, 0}, 90);
    screen->textScore->bold = true;
    bind(screen->textScore.get(), "UIPass.textScore");

    addPicture(world, pass, "prizeIcon", "diamond", {-60, 90, 0}, 80, kDiamond);
    // The box begins where the 80-unit diamond ends, at -60 + 40 = -20, and runs to 140. "x10" is
    // only the text it starts with.
    screen->textDiamond = addText(world, pass, "textDiamond", "x10", {60, 90, 0}, 64, kDiamond);
    screen->textDiamond->width = 160;
    screen->textDiamond->bold = true;
    bind(screen->textDiamond.get(), "UIPass.textDiamond");

    Button* bonus = addButton(world, pass, "btnBonus", "x2 PRIZE", {0, -50, 0}, kGold);
    bonus->gameObject().getComponent<Image>()->width = bonus->width = 420;
    // A child of the button, so it moves and hides with it. It begins at -193, 17 units inside the
    // button's left edge.
    addPicture(world, &bonus->gameObject(), "video", "video", {-165, 0, 0}, 56);
    bind(bonus, "UIPass.btnBonus", "UIPass.OnBtnBonus");
    bonus->onClick.push_back([screen] { screen->OnBtnBonus(); });
    screen->btnBonus = bonus;

    Button* next = addButton(world, pass, "btnNext", "NEXT", {0, -190, 0}, kGreen);
    bind(next, "UIPass.btnNext", "UIPass.OnBtnNextPass");
    next->onClick.push_back([screen] { screen->OnBtnNextPass(); });

    Button* home = mainpanels::addIconButton(world, pass, "btnHome", "home", "HOME", -100, -360);
    bind(home, "UIPass.btnHome", "UIPass.OnBtnHome");
    home->onClick.push_back([screen] { screen->OnBtnHome(); });
    Button* shop = mainpanels::addIconButton(world, pass, "btnStore", "store", "STORE", 100, -360);
    // Named btnStore here, where the fail screen says btnShop: a lookup by name has to use the
    // right one.
    bind(shop, "UIPass.btnStore", "UIPass.OnBtnStore");
    shop->onClick.push_back([screen] { screen->OnBtnStore(); });
}

}  // namespace resultpanels
