#pragma once
#include <string>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/render/Camera.h"

class Scene;

// The screen manager: one main screen, a stack of overlay screens over it, and the game starts,
// continues and exits the screens ask for. The screen on top of the stack takes every press.
class GameUI : public engine::Behaviour<GameUI> {
public:
    using Panel = engine::Ref<engine::GameObject>;

    static GameUI* ins;

    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::GameObject> scoreAni;
    engine::Ref<engine::GameObject> tipAni;
    int level = 0;
    int finishedLevel = 0;
    engine::Ref<Scene> scene;
    int bestScore = 0;
    Panel panelPause;
    Panel panelMainMenu;
    Panel panelGameMenu;
    Panel panelFailMenu;
    Panel panelNormalGameUi;
    Panel panelEndlessGameUi;
    Panel panelStore;
    Panel panelConfig;
    Panel panelPass;
    Panel panelDaySign;
    Panel panelDoBuy;
    Panel panelUnlockTip;
    Panel panelQuit;  // asks before the window closes
    std::vector<Panel> allUi;
    std::vector<Panel> allMainUi;
    std::vector<Panel> uiStack;

    void awake() override;
    void start() override;
    void onDestroy() override;
    ~GameUI() override;

    void pushUi(engine::GameObject* objUi);
    void popUi();
    bool hasPopUi() const { return !uiStack.empty(); }
    // The overlay screen on top of the stack, the one that takes every press; null when none is.
    engine::GameObject* topUi() const { return uiStack.empty() ? nullptr : uiStack.back().get(); }
    void clearUi();
    void switchMainUi(engine::GameObject* objUi);
    void switch2GameMenu();
    void switch2MainMenu();

    void restartGame();
    void onClickStartEndlessGame();
    void continueGame();
    void finishLevel();
    void goBackMainMenu();
    void updateScore();
    int getCurLevel() const { return level; }
    int setCurLevel(int val) { return level = val; }

    void playScoreAni(int score);
    void playExtraScoreAni(int score);
    void playTipAni(const std::string& tip);
    void playGoldEffect(const engine::Vec3& screenPos);

private:
    void hideAll(const std::vector<Panel>& panels);
    void floatScore(int score, const engine::Color& color, const engine::Vec3& at);
    void playButtonSound();
    void stackChanged();
    void showScorePopups();
};
