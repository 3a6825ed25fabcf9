/*
 * Drives one game at a time. startGame clones the tower template, wakes the one ball it reuses and
 * colours both; each frame update lowers the camera, turns the tower by drag or keys and then
 * scores the floors passed, writing to GameState and the player's profile. GameState::finished is
 * the gate: finishLevel sets it, which stops update, and continueGame clears it. Config::ins must
 * be set before start or startGame runs.
 */
#include "game/flow/Scene.h"

#include <algorithm>

#include "engine/util/SaturatingAdd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/World.h"
#include "engine/util/Random.h"
#include "game/flow/Config.h"
#include "game/flow/GameState.h"
#include "game/profile/PlayerData.h"
#include "game/screens/GameUI.h"
#include "game/screens/UIFail.h"
#include "game/tower/CBall.h"
#include "game/tower/CStage.h"

using engine::GameObject;
using engine::Vec3;

void Scene::start() {
    Config& config = *Config::ins;
    if (PlayerData::ins) {
        auto& data = PlayerData::ins->data;
        // An index outside the material list is corrected in the profile itself, so the 0 is what
        // gets saved from then on.
        if (data.ballMaterial < 0 || size_t(data.ballMaterial) >= config.ballMaterials.size()) data.ballMaterial = 0;
        if (!config.ballMaterials.empty()) GameState::matBall = &config.ballMaterials[size_t(data.ballMaterial)];
    }
    if (CBall* b = ball.get()) b->gameObject().setActive(false);
    if (CStage* s = stage.get()) s->gameObject().setActive(false);
}

void Scene::startGame() {
    if (CStage* old = activeStage.get()) world().destroy(&old->gameObject());
    activeStage.reset();
    mouseDown = false;

    GameObject* tower = world().instantiate(stage->gameObject());
    activeStage = tower->getComponent<CStage>();
    // start() switched the template off, so its copy is switched on here.
    tower->setActive(true);

    ball->gameObject().setActive(true);
    ball->reset();

    Config& config = *Config::ins;
    engine::Random& rng = engine::Random::shared();
    // Levels cycle through the lists: level 7 with 5 colour groups takes group 2. Both lists must
    // have entries, as the remainder divides by their size.
    size_t colorIndex = size_t(GameState::level) % config.colors.size();
    size_t bgIndex = size_t(GameState::level) % config.bgs.size();
    if (GameState::gameType == GameState::ENDLESS) {
        colorIndex = size_t(rng.range(0, int(config.colors.size())));
        bgIndex = size_t(rng.range(0, int(config.bgs.size())));
    }
    const ColorGroup& cg = config.colors[colorIndex];
    if (auto* bg = meshBg.get()) bg->material.mainTexture = config.bgs[bgIndex];

    init(cg.ball);
    activeStage->init(cg);
}

void Scene::init(const engine::Color& colBall) {
    ball->setColor(colBall);
    float gap = Config::ins->stage.floorGap;
    ball->transform().setLocalPosition({0, gap, 0.7f});
    // followBall only ever lowers the camera, so a new game has to lift it back to the top here.
    if (GameObject* cam = camera.get()) {
        Vec3 p = cam->transform.position();
        cam->transform.setPosition({p.x, gap + camerOffset, p.z});
    }
}

void Scene::update() {
    if (GameState::finished) return;
    followBall();
    drag();
    turnByKeys();
    breakFloors();
}

void Scene::followBall() {
    GameObject* cam = camera.get();
    if (!cam) return;
    Vec3 p = cam->transform.position();
    float limit = ball->transform().position().y + camerOffset;
    // The camera follows the ball down but not up, so a bounce doesn't shake the view. With the
    // ball at 2 and an offset of 1.6, a camera above 3.6 drops to 3.6.
    if (p.y > limit) cam->transform.setPosition({p.x, limit, p.z});
}

// The 2 added keeps the tower turning at sensitivity 0. A dx of 30 at sensitivity 5 gives 30 * 7 /
// -10 = -21 degrees.
float Scene::dragDegrees(float dx, int sensitivity) {
    return dx * float(sensitivity + 2) / -10.0f;
}

void Scene::drag() {
    engine::PointerState& pointer = world().pointer();
    // A press on a button belongs to the interface, not to the tower.
    bool down = pointer.pressedThisFrame && !pointer.capturedByUi;
    if (down) {
        mouseDown = true;
        preMousePos = {pointer.x, pointer.y, 0};
    }
    // Checked after the press, so a press and release within one frame leaves no drag behind.
    if (pointer.releasedThisFrame) {
        mouseDown = false;
        return;
    }
    if (!mouseDown || !canTurn()) return;
    // Dividing by the density makes a drag count the same on every screen: 60 pixels at 2 pixels
    // per dp are 30. On the press frame this is 0, as preMousePos was just set.
    float dx = (pointer.x - preMousePos.x) / pointer.pixelsPerDp;
    preMousePos = {pointer.x, pointer.y, 0};
    turnTower(dx);
}

// Also guarantees a live tower, which turnTower uses without checking.
bool Scene::canTurn() const {
    bool popUp = GameUI::ins && GameUI::ins->hasPopUi();
    return !GameState::finished && !popUp && activeStage.get();
}

// Keys held turn the tower at the same rate at every frame rate: a drag of a fixed speed.
void Scene::turnByKeys() {
    int direction = world().turnKeys().direction();
    if (direction != 0 && canTurn()) turnTower(float(direction) * kKeyTurnPixelsPerSecond * world().deltaTime());
}

void Scene::turnTower(float dx) {
    CStage* tower = activeStage.get();
    int sensitivity = PlayerData::ins ? PlayerData::ins->data.mouseSensitivity : 5;
    tower->transform().rotate({0, dragDegrees(dx, sensitivity), 0});
    tower->resetTargetFloorRotation();
}

void Scene::breakFloors() {
    CStage* tower = activeStage.get();
    if (!tower) return;
    // Floors count as passed a little above the ball's centre; while powering, the limit drops
    // below it. A ball at 4 gives 4.3, or 1.8 when powering.
    float limit = ball->transform().localPosition().y + 0.3f;
    if (ball->isPowering()) limit -= 2.5f;
    int count = tower->destroyPieceGroup(limit);
    for (int i = 0; i < count; ++i) {
        GameState::nohitpass += 1;
        // Floors passed in a row are worth more, up to three times the level: at level 4, starting
        // from a nohitpass of 0, they bring 4, 8, 12, 12. At level 0 only the extra score counts.
        int s = std::min(3, GameState::nohitpass) * GameState::level;
        if (s >= 1 && gameUi) gameUi->playScoreAni(s);
        int e = PlayerData::ins ? PlayerData::ins->extraScore() : 0;
        if (e >= 1 && gameUi) gameUi->playExtraScoreAni(e);
        GameState::score = engine::saturatingAdd(GameState::score, engine::saturatingAdd(s, e));
        if (PlayerData::ins && GameState::score > PlayerData::ins->data.bestScore)
            PlayerData::ins->data.bestScore = GameState::score;
    }
    if (GameState::gameType == GameState::NORMAL) {
        // With maxFloor 17, three destroyed floors give 3 / 15 = 0.2. Progress only rises, and the
        // display is refreshed only when it does.
        float p = float(tower->getDestroyedFloorLevel()) / float(GameState::maxFloor - 2);
        if (p > GameState::progress) {
            GameState::progress = p;
            if (gameUi) gameUi->updateScore();
        }
    }
}

// The listeners run within this call, so on success they hear of the end before the effect (0.5 s)
// and the pass panel (2 s) appear. On failure the panel is pushed first, with its time already
// reset.
void Scene::finishLevel(bool success) {
    GameState::finished = true;
    if (success) {
        startSequence()
            .wait(0.5f)
            .then([this] {
                GameObject* effect = Config::ins->stage.prefebEffectFinishLevel.get();
                if (!effect || !ball) return;
                GameObject* clone = world().instantiate(*effect);
                clone->transform.setPosition(ball->transform().position() + Vec3{0, -3, 1});
                clone->transform.setLocalScale({1, 1, 1});
            })
            .wait(1.5f)
            .then([this] {
                if (gameUi) gameUi->pushUi(gameUi->panelPass.get());
            });
    } else if (gameUi) {
        if (GameObject* panel = gameUi->panelFailMenu.get())
            if (auto* fail = panel->getComponent<UIFail>()) fail->resetLeftTime();
        gameUi->pushUi(gameUi->panelFailMenu.get());
    }
    // By key: a listener may add or remove listeners, itself among them. One added now waits for
    // the next level's end; one removed now is not called.
    std::vector<int> keys;
    for (const auto& entry : levelEndListeners_) keys.push_back(entry.first);
    for (int key : keys) {
        auto found = std::find_if(levelEndListeners_.begin(), levelEndListeners_.end(),
                                  [key](const auto& entry) { return entry.first == key; });
        if (found == levelEndListeners_.end()) continue;
        // Called through a copy, because a listener that removes itself would otherwise destroy
        // the function while it runs.
        const LevelEndListener listener = found->second;
        listener(success);
    }
}

// Keys count up and are not reused, so an old key can't remove a later listener.
int Scene::addLevelEndListener(LevelEndListener listener) {
    levelEndListeners_.emplace_back(nextLevelEndListenerKey_, std::move(listener));
    return nextLevelEndListenerKey_++;
}

void Scene::removeLevelEndListener(int key) {
    std::erase_if(levelEndListeners_, [key](const auto& entry) { return entry.first == key; });
}

void Scene::destoryAllUpLevel(int upLevel) {
    // The tower adds to the score itself, so the gain to animate is the difference before and
    // after.
    int before = GameState::score;
    if (CStage* tower = activeStage.get()) tower->destoryAllUpLevel(upLevel);
    if (gameUi) gameUi->updateScore();
    int d = GameState::score - before;
    if (d > 0 && gameUi) gameUi->playScoreAni(d);
}

void Scene::continueGame() {
    GameState::finished = false;
    // Clears one level beyond those already destroyed: with 6 destroyed, the tower is asked to
    // clear up to 7. This comes before the ball resumes and gets its wait.
    if (CStage* tower = activeStage.get()) tower->destoryAllUpLevel(tower->getDestroyedFloorLevel() + 1);
    ball->continueGame();
    ball->setDelayPlay(Config::ins->stage.delayPlaySecond);
}

void Scene::destroyGame() {
    if (CStage* tower = activeStage.get()) world().destroy(&tower->gameObject());
    activeStage.reset();
    // The ball is only put away, not destroyed, because startGame wakes the same one again.
    if (CBall* b = ball.get()) b->gameObject().setActive(false);
}

void Scene::setDelayPlay() {
    if (CBall* b = ball.get()) b->setDelayPlay(Config::ins->stage.delayPlaySecond);
}
