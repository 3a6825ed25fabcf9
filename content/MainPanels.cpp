/*
 * Fills the main menu, the game display, the pause screen and the quit question. A build function
 * takes a panel that GameUI already holds, adds the screen's component to it, makes the texts and
 * buttons as children, and hands the component those it works with. Children made later draw over
 * earlier ones, so shade, card and contents come in that order. The leaderboard and photo buttons
 * are made without a handler: connectLeaderboard and connectCapture find them by name, so these
 * must run after buildMainMenu and buildPause.
 */
#include "content/MainPanels.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/screens/GameUI.h"
#include "game/screens/UIAlwaysShow.h"
#include "game/screens/UIDragHint.h"
#include "game/screens/UIGame.h"
#include "game/screens/UIMain.h"
#include "game/screens/UIPause.h"
#include "game/screens/UIQuit.h"
#include "game/social/GoogleService.h"
#include "game/social/ScreenCaptureUtil.h"

using namespace engine;
using namespace panelkit;

namespace mainpanels {

namespace {

const Color kGrey = Color::from8bit(149, 165, 166);
const Color kIconBack = Color{0, 0, 0, 0.35f};

// The picture sits where the flying diamonds land; the count reads to its left.
Text* addCounter(World& world, GameObject* parent, const std::string& name, const char* sprite, Color tint,
                 float y) {
    // The picture spans x 279 to 331. The count's box, 160 wide and centred at 190, ends at 270,
    // so right-aligned digits keep 9 units from the picture and a longer number grows to the left.
    addPicture(world, parent, (name + "Icon").c_str(), sprite, {305, y, 0}, 52, tint);
    Text* count = addText(world, parent, name, "0", {190, y, 0}, 40);
    count->width = 160;
    count->align = Text::Align::Right;
    count->bold = true;
    return count;
}

// Low on the screen, under the ball and clear of the banners: a dark plate keeps it readable
// over any background.
void addDragHint(World& world, GameObject* hud) {
    // The component sits on the outer object and only the inner one is switched off below, so
    // hiding the hint leaves the component's own object active.
    GameObject* root = world.createObject("dragHint", hud);
    auto* hintScreen = root->addComponent<UIDragHint>();
    GameObject* shown = world.createObject("hint", root);
    shown->transform.setLocalPosition({0, -430, 0});
    // Made before the words and the hand, or it would cover them.
    auto* plate = world.createObject("plate", shown)->addComponent<Image>();
    plate->color = Color{0.07f, 0.08f, 0.13f, 0.8f};
    plate->width = 600;
    plate->height = 160;
    plate->cornerRadius = 30;
    Text* words = addText(world, shown, "text", "hold and drag to turn the tower", {0, -42, 0}, 34);
    words->bold = true;
    bind(words, "UIDragHint.text");
    Image* hand = addPicture(world, shown, "hand", "hand", {0, 28, 0}, 76);
    hintScreen->hint = shown;
    hintScreen->hand = &hand->gameObject();
    shown->setActive(false);
}

}  // namespace

Button* addIconButton(World& world, GameObject* parent, const char* name, const char* sprite,
                      const char* caption, float x, float y) {
    // A corner radius of 65, half the width, turns the square face into a circle. The returned
    // button has no press handler yet; the caller adds one. The caption's centre lies 30 units
    // under the rim, so a row of these needs room below it.
    GameObject* o = world.createObject(name, parent);
    o->transform.setLocalPosition({x, y, 0});
    auto* back = o->addComponent<Image>();
    back->color = kIconBack;
    back->width = back->height = 130;
    back->cornerRadius = 65;
    auto* button = o->addComponent<Button>();
    button->width = button->height = 130;
    addPicture(world, o, "icon", sprite, {0, 0, 0}, 70);
    addText(world, o, "caption", caption, {0, -95, 0}, 26)->bold = true;
    return button;
}

void addCard(World& world, GameObject* panel, float centerY, float height) {
    // Contents are children of the panel, not of the card, and are placed from the panel's centre.
    // Call this after the shade and before the contents.
    GameObject* o = world.createObject("card", panel);
    o->transform.setLocalPosition({0, centerY, 0});
    auto* card = o->addComponent<Image>();
    card->color = Color{0.07f, 0.08f, 0.13f, 0.85f};
    card->width = 640;
    card->height = height;
    card->cornerRadius = 40;
}

void addAlwaysShow(World& world, GameObject* panel) {
    // Makes a separate pair of counters, with a component of its own, for the panel it is given.
    // Rows 60 apart leave 8 units between the 52-unit pictures.
    GameObject* corner = world.createObject("alwaysShow", panel);
    auto* counters = corner->addComponent<UIAlwaysShow>();
    counters->textDiamond =
        addCounter(world, corner, "diamond", "diamond", Color::from8bit(80, 230, 255), 576);
    bind(counters->textDiamond.get(), "UIAlwaysShow.textDiamond");
    counters->cure = addCounter(world, corner, "cure", "heart", Color::from8bit(255, 92, 122), 516);
    bind(counters->cure.get(), "UIAlwaysShow.cure");
}

void buildMainMenu(World& world, GameUI* gameUi, const std::string& storePageUrl) {
    // The panel must already exist in gameUi. The lambdas below hold bare pointers to main and
    // gameUi, so both have to live as long as the buttons.
    GameObject* menu = gameUi->panelMainMenu.get();
    auto* main = menu->addComponent<UIMain>();
    main->googlePlayUrl = storePageUrl;
    addText(world, menu, "title", "CORVALIN", {0, 320, 0}, 110)->bold = true;
    main->textLevel = addText(world, menu, "textLevel", "LEVEL 1", {0, 190, 0}, 56);
    main->textLevel->bold = true;
    bind(main->textLevel.get(), "UIMain.textLevel");
    main->textBestScore = addText(world, menu, "textBestScore", "BEST 0", {0, 125, 0}, 38);
    bind(main->textBestScore.get(), "UIMain.textBestScore");
    addAlwaysShow(world, menu);

    Button* play = addButton(world, menu, "btnPlay", "PLAY", {0, -50, 0}, kGreen);
    // bind is given the names as text, while the lambda makes the call: when the handler changes,
    // the two have to be changed together.
    bind(play, "UIMain.btnPlay", "UIMain.OnBtnPlay");
    play->onClick.push_back([main] { main->OnBtnPlay(); });
    Button* endless = addButton(world, menu, "btnEndless", "ENDLESS", {0, -190, 0}, kBlue);
    bind(endless, "UIMain.btnEndless", "GameUI.onClickStartEndlessGame");
    // Goes straight to GameUI, where the other handlers pushed in this function call UIMain.
    endless->onClick.push_back([gameUi] { gameUi->onClickStartEndlessGame(); });

    Button* shop = addIconButton(world, menu, "btnShop", "store", "STORE", -240, -350);
    bind(shop, "UIMain.btnShop", "UIMain.OnBtnShop");
    shop->onClick.push_back([main] { main->OnBtnShop(); });
    // What the store can be paid with, on its button: a badge with the diamond beside the count,
    // so that it does not read as a stray number.
    GameObject* badge = world.createObject("diamondBadge", &shop->gameObject());
    badge->transform.setLocalPosition({0, 84, 0});
    auto* badgeBack = badge->addComponent<Image>();
    badgeBack->color = kIconBack;
    badgeBack->width = 116;
    badgeBack->height = 40;
    badgeBack->cornerRadius = 20;
    // The diamond ends at x -26. The count's box, 80 wide and centred at 20, begins at -20, and
    // left alignment keeps that gap of 6 whatever the number of digits.
    addPicture(world, badge, "diamondIcon", "diamond", {-38, 0, 0}, 24, Color::from8bit(80, 230, 255));
    main->textDiamond = addText(world, badge, "textDiamond", "0", {20, 0, 0}, 26);
    main->textDiamond->width = 80;
    main->textDiamond->align = Text::Align::Left;
    main->textDiamond->bold = true;
    bind(main->textDiamond.get(), "UIMain.textDiamond");
    Button* sign = addIconButton(world, menu, "btnDaySign", "gift", "DAILY", -80, -350);
    bind(sign, "UIMain.btnDaySign", "UIMain.OnBtnDaySign");
    sign->onClick.push_back([main] { main->OnBtnDaySign(); });
    Button* config = addIconButton(world, menu, "btnConfig", "settings", "SETTINGS", 80, -350);
    bind(config, "UIMain.btnConfig", "UIMain.OnBtnConfig");
    config->onClick.push_back([main] { main->OnBtnConfig(); });
    Button* share = addIconButton(world, menu, "btnShare", "share", "SHARE", 240, -350);
    bind(share, "UIMain.btnShare", "UIMain.OnBtnShare");
    share->onClick.push_back([main] { main->OnBtnShare(); });
    // Made here so that it draws under the overlays; connectLeaderboard gives it its service.
    Button* board = addIconButton(world, menu, "btnLeaderboard", "leaderboard", "RANKING", -255, 530);
    bind(board, "UIMain.btnLeaderboard", "GoogleService.OnShowOrder");
}

void connectLeaderboard(GameUI* gameUi, GoogleService* service) {
    // Found by the name buildMainMenu gave it, so the two strings must stay equal; with no such
    // button nothing is connected. A second call would push a second handler, and one press would
    // then call OnShowOrder twice.
    GameObject* o = gameUi->panelMainMenu->find("btnLeaderboard");
    Button* board = o ? o->getComponent<Button>() : nullptr;
    if (!board) return;
    // The lambda keeps a Ref and asks it at each press; when it gives null, as without a service,
    // the press does nothing.
    Ref<GoogleService> target(service);
    board->onClick.push_back([target] {
        if (GoogleService* s = target.get()) s->OnShowOrder();
    });
}

void connectCapture(GameUI* gameUi, ScreenCaptureUtil* capture) {
    // Works as connectLeaderboard does, on the pause panel, and is likewise to be called once.
    GameObject* o = gameUi->panelPause->find("btnCapture");
    Button* button = o ? o->getComponent<Button>() : nullptr;
    if (!button) return;
    Ref<ScreenCaptureUtil> target(capture);
    button->onClick.push_back([target] {
        if (ScreenCaptureUtil* c = target.get()) c->onBtnClickCapture();
    });
}

void buildGameMenu(World& world, GameUI* gameUi) {
    // The level and its bar go on the normal game's panel, the floor count on the endless one's,
    // and what both kinds of game show, such as the score, on the hud itself.
    GameObject* hud = gameUi->panelGameMenu.get();
    auto* game = hud->addComponent<UIGame>();
    // The level and its progress in a normal game; an endless one counts the floors passed.
    GameObject* normal = gameUi->panelNormalGameUi.get();
    // The floating scores rise from (0, 281) and (100, 300) for 150 units: the score's digits sit
    // above their path and the best score at the left, under the pause button.
    game->textCurLevel = addText(world, normal, "textCurLevel", "LEVEL 1", {0, 598, 0}, 40);
    bind(game->textCurLevel.get(), "UIGame.textCurLevel");
    // Same place as the level text, so only one of the two panels should be visible at a time.
    game->textFloors = addText(world, gameUi->panelEndlessGameUi.get(), "textFloors", "FLOORS 0", {0, 598, 0}, 40);
    bind(game->textFloors.get(), "UIGame.textFloors");
    GameObject* bar = world.createObject("progress", normal);
    bar->transform.setLocalPosition({0, 556, 0});
    auto* progress = bar->addComponent<Slider>();
    progress->width = 360;
    progress->height = 22;
    progress->raycastTarget = false;  // shows progress, takes no drags
    game->progress = progress;
    bind(progress, "UIGame.progress");
    game->textBestScore = addText(world, hud, "textBestScore", "BEST:0", {-185, 498, 0}, 30);
    game->textBestScore->width = 300;
    game->textBestScore->align = Text::Align::Left;
    bind(game->textBestScore.get(), "UIGame.textBestScore");
    // The highest floating score ends at y 300 + 150 = 450; centred on 500 at size 100, the digits
    // reach down to about there.
    game->score = addText(world, hud, "score", "0", {0, 500, 0}, 100);
    game->score->bold = true;
    bind(game->score.get(), "UIGame.score");
    addDragHint(world, hud);
    Button* pause = addButton(world, hud, "btnPause", "II", {-290, 570, 0}, kIconBack);
    pause->width = pause->height = 90;
    // Face and press area are separate sizes: setting only the button's would leave the picture as
    // addButton made it.
    pause->gameObject().getComponent<Image>()->width = pause->gameObject().getComponent<Image>()->height = 90;
    bind(pause, "UIGame.btnPause", "UIGame.OnBtnPause");
    pause->onClick.push_back([game] { game->OnBtnPause(); });
    addAlwaysShow(world, hud);
}

void buildPause(World& world, GameUI* gameUi) {
    GameObject* paused = gameUi->panelPause.get();
    auto* pauseScreen = paused->addComponent<UIPause>();
    addShade(world, paused);
    // Covers y 455 to -485, which takes in the captions of the round buttons at -370 - 95 = -465.
    addCard(world, paused, -15, 940);
    addText(world, paused, "title", "PAUSED", {0, 330, 0}, 90)->bold = true;
    pauseScreen->textCurLevel = addText(world, paused, "textCurLevel", "LEVEL 1", {0, 230, 0}, 50);
    bind(pauseScreen->textCurLevel.get(), "UIPause.textCurLevel");
    // One entry for each wide button, 140 apart. The next step down, -360, is taken by the round
    // buttons, so a fourth row needs the layout moved.
    struct Row {
        const char* name;
        const char* label;
        float y;
        Color color;
        const char* handler;
        void (UIPause::*action)();
    } rows[] = {
        {"btnContinue", "CONTINUE", 60, kGreen, "UIPause.OnBtnContinue", &UIPause::OnBtnContinue},
        {"btnRestart", "RESTART", -80, kBlue, "UIPause.OnBtnRestart", &UIPause::OnBtnRestart},
        {"btnHome", "HOME", -220, kGrey, "UIPause.OnBtnHome", &UIPause::OnBtnHome},
    };
    for (const Row& row : rows) {
        Button* b = addButton(world, paused, row.name, row.label, {0, row.y, 0}, row.color);
        // The qualifier is needed: the std::string argument makes the compiler look in namespace
        // std too, where std::bind could be picked instead.
        panelkit::bind(b, std::string("UIPause.") + row.name, row.handler);
        // Copies the member pointer out of the row, because rows is gone once buildPause returns
        // while the lambda stays with the button.
        b->onClick.push_back([pauseScreen, action = row.action] { (pauseScreen->*action)(); });
    }
    Button* shop = addIconButton(world, paused, "btnShop", "store", "STORE", -180, -370);
    bind(shop, "UIPause.btnShop", "UIPause.OnBtnShop");
    shop->onClick.push_back([pauseScreen] { pauseScreen->OnBtnShop(); });
    Button* config = addIconButton(world, paused, "btnConfig", "settings", "SETTINGS", 0, -370);
    bind(config, "UIPause.btnConfig", "UIPause.OnBtnConfig");
    config->onClick.push_back([pauseScreen] { pauseScreen->OnBtnConfig(); });
    // connectCapture gives it the capture component, made later with the other services.
    Button* capture = addIconButton(world, paused, "btnCapture", "camera", "PHOTO", 180, -370);
    bind(capture, "UIPause.btnCapture", "ScreenCaptureUtil.onBtnClickCapture");
}

void buildQuit(World& world, GameUI* gameUi) {
    GameObject* quit = gameUi->panelQuit.get();
    auto* quitScreen = quit->addComponent<UIQuit>();
    addShade(world, quit);
    addCard(world, quit, 0, 440);
    addText(world, quit, "title", "Quit?", {0, 120, 0}, 80)->bold = true;
    Button* no = addButton(world, quit, "btnNo", "NO", {0, -10, 0}, kGreen);
    bind(no, "UIQuit.btnNo", "UIQuit.OnBtnNo");
    no->onClick.push_back([quitScreen] { quitScreen->OnBtnNo(); });
    Button* yes = addButton(world, quit, "btnYes", "YES", {0, -140, 0}, kGrey);
    bind(yes, "UIQuit.btnYes", "UIQuit.OnBtnYes");
    yes->onClick.push_back([quitScreen] { quitScreen->OnBtnYes(); });
}

}  // namespace mainpanels
