/*
 * Shows and hides the game's panels and passes the start, continue and exit of a game on to the
 * scene. Overlay panels are listed in allUi and opened through uiStack, whose last entry is the
 * visible one; main panels are listed in allMainUi and replace one another. pushUi, popUi and
 * clearUi each end in stackChanged, which makes the top panel the modal one and sets whether
 * floating scores are drawn. The level counters and best score kept here are filled from the
 * profile in start.
 */
#include "game/screens/GameUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/ui/Text.h"
#include "game/effects/AudioMgr.h"
#include "game/effects/EffectGold.h"
#include "game/effects/ScoreAni.h"
#include "game/flow/Config.h"
#include "game/flow/GameState.h"
#include "game/flow/Scene.h"
#include "game/profile/PlayerData.h"

using engine::GameObject;
using engine::Vec3;

GameUI* GameUI::ins = nullptr;

namespace {
void setActive(GameObject* panel, bool active) {
    if (panel) panel->setActive(active);
}
}  // namespace

void GameUI::awake() {
    ins = this;
}

// A world torn down calls no onDestroy: the singleton must not outlive its object.
GameUI::~GameUI() {
    if (ins == this) ins = nullptr;
}

void GameUI::onDestroy() {
    // The check matters when another GameUI has awoken in the meantime: that one stays registered.
    if (ins == this) ins = nullptr;
}

void GameUI::start() {
    // hideAll reaches just the panels listed here; an overlay left out would stay visible when
    // another is pushed or the stack is cleared.
    allUi = {panelPause, panelFailMenu, panelStore,     panelConfig,
             panelPass,  panelDaySign,  panelDoBuy, panelUnlockTip, panelQuit};
    // panelNormalGameUi is in neither list: restartGame and onClickStartEndlessGame switch it
    // themselves.
    allMainUi = {panelMainMenu, panelGameMenu, panelEndlessGameUi};
    switchMainUi(panelMainMenu.get());
    clearUi();
    if (PlayerData::ins) {
        bestScore = PlayerData::ins->data.bestScore;
        // The profile holds the last level finished, so the one to play is one above it: a stored
        // 4 gives level 5.
        level = PlayerData::ins->data.level + 1;
        finishedLevel = PlayerData::ins->data.level;
    }
}

void GameUI::hideAll(const std::vector<Panel>& panels) {
    for (const Panel& p : panels) setActive(p.get(), false);
}

void GameUI::pushUi(GameObject* objUi) {
    hideAll(allUi);
    setActive(objUi, true);
    // The panels below are hidden but stay on the stack, and popUi shows them again one at a time.
    uiStack.emplace_back(objUi);
    stackChanged();
}

void GameUI::popUi() {
    hideAll(allUi);
    // Popping an empty stack is allowed: the overlays are hidden and the modal becomes null.
    if (!uiStack.empty()) uiStack.pop_back();
    if (!uiStack.empty()) setActive(uiStack.back().get(), true);
    stackChanged();
}

void GameUI::clearUi() {
    hideAll(allUi);
    uiStack.clear();
    stackChanged();
}

// A tap on an overlay must never reach the screen below it (a second pause, a pause over the
// fail screen): the top screen takes every press.
void GameUI::stackChanged() {
    world().ui().modal = topUi();
    showScorePopups();
}

// The floating scores are made last and so would draw over any screen: they hide while one is
// open (and rise on unseen, so their second still ends on time).
void GameUI::showScorePopups() {
    const bool shown = uiStack.empty();
    for (GameObject* child : gameObject().children())
        if (child->getComponent<ScoreAni>())
            if (auto* text = child->getComponent<engine::Text>()) text->enabled = shown;
}

void GameUI::switchMainUi(GameObject* objUi) {
    hideAll(allMainUi);
    setActive(objUi, true);
}

void GameUI::switch2GameMenu() {
    clearUi();
    switchMainUi(panelGameMenu.get());
}

void GameUI::switch2MainMenu() {
    clearUi();
    switchMainUi(panelMainMenu.get());
}

void GameUI::playButtonSound() {
    if (AudioMgr::ins && Config::ins) AudioMgr::ins->playEffect(Config::ins->audios.button);
}

void GameUI::restartGame() {
    // Serves both for a retry and for moving on: with finishedLevel at 7 it starts level 8, and
    // once finishLevel has raised that to 8 the same call starts level 9.
    level = finishedLevel + 1;
    setActive(panelEndlessGameUi.get(), false);
    setActive(panelNormalGameUi.get(), true);
    // The reset comes before the new values, and maxFloor is worked out from the level just set.
    // All of them must be in place before startGame runs.
    GameState::reset();
    GameState::level = finishedLevel + 1;
    GameState::maxFloor = GameState::floorCountForLevel(GameState::level);
    GameState::gameType = GameState::NORMAL;
    if (Scene* s = scene.get()) s->startGame();
    playButtonSound();
    clearUi();
    switchMainUi(panelGameMenu.get());
}

void GameUI::onClickStartEndlessGame() {
    GameState::reset();
    GameState::level = 0;
    GameState::maxFloor = 0;
    GameState::gameType = GameState::ENDLESS;
    if (Scene* s = scene.get()) s->startGame();
    playButtonSound();
    clearUi();
    switchMainUi(panelGameMenu.get());
    // Must follow switchMainUi, which hides this panel as one of allMainUi; turned on any earlier
    // it would be hidden again.
    setActive(panelEndlessGameUi.get(), true);
    setActive(panelNormalGameUi.get(), false);
}

void GameUI::continueGame() {
    if (Scene* s = scene.get()) s->continueGame();
}

// Past the most a profile counts, a pass is still paid and played on, but no longer counted.
void GameUI::finishLevel() {
    // The current level is left alone here, so getCurLevel still gives the level just played until
    // something such as restartGame moves it on.
    finishedLevel = std::min(finishedLevel + 1, PlayerData::kMaxLevel);
    if (PlayerData::ins) PlayerData::ins->data.level = finishedLevel;
}

void GameUI::goBackMainMenu() {
    GameState::finished = true;
    if (Scene* s = scene.get()) s->destroyGame();
    clearUi();
    switchMainUi(panelMainMenu.get());
}

void GameUI::updateScore() {
    if (GameState::score > bestScore) bestScore = GameState::score;
}

void GameUI::floatScore(int score, const engine::Color& color, const Vec3& at) {
    if (!scoreAni) return;
    // The clone is made a child of this object because showScorePopups looks for scores among the
    // children.
    GameObject* clone = world().instantiate(*scoreAni, &gameObject());
    clone->setActive(true);
    if (auto* ani = clone->getComponent<ScoreAni>()) ani->init(score, color, at);
    // A score made while a screen is open has to be hidden at once: stackChanged ran before this
    // clone existed.
    showScorePopups();
}

void GameUI::playScoreAni(int score) {
    floatScore(score, engine::Color::from8bit(250, 239, 136, 255), {0, 281, 0});
}

void GameUI::playExtraScoreAni(int score) {
    floatScore(score, {1, 0, 0, 1}, {100, 300, 0});
}

void GameUI::playTipAni(const std::string& tip) {
    if (!tipAni) return;
    GameObject* clone = world().instantiate(*tipAni, &gameObject());
    clone->setActive(true);
    if (auto* text = clone->getComponentInChildren<engine::Text>()) text->text = tip;
    if (auto* animator = clone->getComponent<engine::Animator>()) animator->play("tipani");
}

void GameUI::playGoldEffect(const Vec3& screenPos) {
    GameObject* effect = Config::ins ? Config::ins->stage.effectDiamond.get() : nullptr;
    if (!effect || !uiCamera) return;
    // Takes a point in screen pixels. Just x and y of the result are used; z is set to -1, the
    // same as in the other point given to StartEffect.
    Vec3 w = uiCamera->screenToWorldPoint({screenPos.x, screenPos.y, 1}, world().screenWidth,
                                          world().screenHeight);
    GameObject* clone = world().instantiate(*effect);
    clone->transform.setPosition({0, 0, 0});
    clone->transform.setLocalScale({1, 1, 1});
    clone->transform.setLocalEulerAngles({0, 0, 0});
    if (auto* gold = clone->getComponent<EffectGold>())
        gold->StartEffect(6, 0.7f, 0.3f, 0.3f, 0.7f, {w.x, w.y, -1}, {2.4f, 4.5f, -1});
}
