#pragma once
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Collision.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/flow/BallConfig.h"

class Scene;
class CPiece;

// The player's ball: it only moves up and down in front of the tower and reacts to what it
// touches.
class CBall : public engine::Behaviour<CBall> {
public:
    engine::Ref<engine::Camera> gameCamera;
    engine::Ref<engine::MeshRenderer> meshGlow;
    engine::Ref<engine::TrailRenderer> trailRender;
    engine::Ref<engine::Animator> animator;
    engine::Ref<Scene> scene;
    float curSpeed = 0;
    bool powerstate = false;
    engine::Ref<engine::GameObject> powerEffect;
    float powerLeftTime = 0;
    float powerLeftTimeLimit = 1.0f;
    static constexpr int powerStatePass = 3;
    // What the hand feels where the device vibrates: a short buzz at a fail, a tick at a smash.
    static constexpr int kFailBuzzMilliseconds = 120;
    static constexpr int kSmashTickMilliseconds = 15;
    engine::Ref<engine::GameObject> showBallParent;
    engine::Ref<engine::GameObject> showObject;
    engine::Vec3 rotateDelta;
    float delayPlayTime = 0;
    engine::Ref<engine::GameObject> obj321;
    engine::Ref<engine::GameObject> normalEffect;
    int showEffect = 0;
    int showShape = 0;

    void start() override;
    void lateUpdate() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onDisable() override;
    void remapReferences(const engine::CloneMap& map) override;

    void reset();
    void resetNormalEffect();
    void resetBallShape();
    void setDelayPlay(float delay);
    void setColor(const engine::Color& color);
    bool isPowering() const { return powerLeftTime > 0; }
    void continueGame() { curSpeed = 0; }

    // Where the ball is on the tower's axis and how fast it climbs (negative: falls).
    struct Fall {
        float y = 0;
        float speed = 0;
    };
    // One step of the ball's flight between touches: gravity, up to the fall's top speed, then the
    // move. The ball takes one each frame it moves; the built-in player looks ahead with it.
    static Fall fallStep(Fall from, const BallConfig& tuning, float dt) {
        from.speed += tuning.acc * dt;
        if (from.speed < -tuning.maxSpeed) from.speed = -tuning.maxSpeed;
        from.y += from.speed * dt;
        return from;
    }

    // Diamonds collected but not yet paid (the 1.3 s of the flying diamonds).
    int pendingDiamondRewards() const;

private:
    void smash(const CPiece& piece);
    void play(const std::string& clip);
    void startDiamondReward();

    std::vector<int> diamondRewards_;  // promised through the reward ledger
};
