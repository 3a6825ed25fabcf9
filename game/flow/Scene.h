#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/render/MeshRenderer.h"

class CBall;
class CStage;
class GameUI;

// The controller of a game: starts it, runs the camera, the drag and the floor breaking each
// frame, ends, continues and tears it down.
class Scene : public engine::Behaviour<Scene> {
public:
    engine::Ref<CBall> ball;
    engine::Ref<CStage> stage;
    engine::Ref<CStage> activeStage;
    engine::Ref<engine::GameObject> camera;
    engine::Ref<GameUI> gameUi;
    bool mouseDown = false;
    engine::Vec3 preMousePos;
    float camerOffset = 1.6f;
    engine::Ref<engine::MeshRenderer> meshBg;

    // Told when a level ends, after the scene has done its part, in the order they were added
    // (the session and whoever drives it listen).
    using LevelEndListener = std::function<void(bool success)>;
    // Returns the key that removes it.
    int addLevelEndListener(LevelEndListener listener);
    void removeLevelEndListener(int key);

    void start() override;
    void update() override;

    void startGame();
    void init(const engine::Color& colBall);
    void finishLevel(bool success);
    void destoryAllUpLevel(int upLevel);
    void continueGame();
    void destroyGame();
    void setDelayPlay();

    // The tower's turn in degrees for a horizontal drag of dx pixels at a sensitivity setting.
    static float dragDegrees(float dx, int sensitivity);
    // A held turn key turns the tower as a steady drag of this many pixels a second would.
    static constexpr float kKeyTurnPixelsPerSecond = 200.0f;

private:
    void followBall();
    void drag();
    void turnByKeys();
    bool canTurn() const;
    void turnTower(float dx);
    void breakFloors();

    std::vector<std::pair<int, LevelEndListener>> levelEndListeners_;
    int nextLevelEndListenerKey_ = 0;
};
