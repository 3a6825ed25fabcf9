/*
 * Moves the ball frame by frame and turns each touch of a tower piece into a bounce, a smash, a
 * level end, a power-up or a diamond. lateUpdate integrates curSpeed, and a bounce or smash in
 * onCollisionEnter only sets it, so the touch shows in the next step. powerLeftTime and powerstate
 * are separate: while the timer runs, safe and deadly pieces do not change the speed, and the flag
 * is spent on the first one touched afterwards. Config::ins must exist before reset is called or a
 * piece is touched.
 */
#include "game/tower/CBall.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/util/Random.h"
#include "game/effects/AudioMgr.h"
#include "game/effects/DelayDestory.h"
#include "game/flow/Config.h"
#include "game/flow/GameState.h"
#include "game/flow/Scene.h"
#include "game/profile/PlayerData.h"
#include "game/profile/RewardLedger.h"
#include "game/screens/GameUI.h"
#include "game/tower/CPiece.h"

using engine::GameObject;
using engine::Vec3;

namespace {
bool popUpOpen() {
    return GameUI::ins && GameUI::ins->hasPopUi();
}
}  // namespace

void CBall::start() {
    GameObject* aura = Config::ins ? Config::ins->ball.powerEffect.get() : nullptr;
    if (!aura) return;
    GameObject* clone = world().instantiate(*aura, &gameObject());
    clone->transform.setLocalPosition({0, 0, 0});
    clone->transform.setLocalScale({1, 1, 1});
    clone->setActive(false);
    powerEffect = clone;
}

// delayPlayTime is left alone, so a countdown already set keeps holding the ball after a reset.
void CBall::reset() {
    if (GameObject* aura = powerEffect.get()) aura->setActive(false);
    powerLeftTime = 0;
    powerstate = false;
    curSpeed = 0;
    resetNormalEffect();
    resetBallShape();
}

void CBall::resetNormalEffect() {
    if (GameObject* old = normalEffect.get()) world().destroy(old);
    normalEffect.reset();
    // Recorded before the checks below, so an index without a usable prefab leaves the ball
    // without an effect and is not retried by lateUpdate every frame.
    showEffect = PlayerData::ins ? PlayerData::ins->data.ballEffect : 0;
    const auto& effects = Config::ins->shopEffectItemCfgs;
    if (showEffect < 0 || size_t(showEffect) >= effects.size() || !effects[size_t(showEffect)].prefeb) return;
    GameObject* clone = world().instantiate(*effects[size_t(showEffect)].prefeb, &gameObject());
    clone->transform.setLocalPosition({0, 0, 0});
    clone->transform.setLocalScale({1, 1, 1});
    normalEffect = clone;
}

void CBall::resetBallShape() {
    if (GameObject* old = showObject.get()) world().destroy(old);
    showObject.reset();
    showShape = PlayerData::ins ? PlayerData::ins->data.ballMaterial : 0;
    const auto& balls = Config::ins->shopBallItemCfgs;
    if (showShape < 0 || size_t(showShape) >= balls.size() || !balls[size_t(showShape)].prefeb) return;
    GameObject* parent = showBallParent ? showBallParent.get() : &gameObject();
    GameObject* clone = world().instantiate(*balls[size_t(showShape)].prefeb, parent);
    clone->transform.setLocalPosition({0, 0, 0});
    clone->transform.setLocalScale({1, 1, 1});
    showObject = clone;
}

// Holds the ball for delay seconds of lateUpdate time, which stands still while a pop-up is open
// or the game is finished. Without obj321 the wait still applies, but no countdown appears.
void CBall::setDelayPlay(float delay) {
    delayPlayTime = delay;
    if (!obj321) return;
    GameObject* countdown = world().instantiate(*obj321);
    Vec3 p = transform().position();
    countdown->transform.setPosition({p.x, p.y, 1.5f});
}

void CBall::setColor(const engine::Color& color) {
    if (auto* glow = meshGlow.get()) glow->material.setColor("_MainColor", color * 1.2f);
    if (auto* trail = trailRender.get()) trail->material.color = color * 0.8f;
}

void CBall::lateUpdate() {
    // Runs before the stops below, so a new choice in the profile shows even while a pop-up is
    // open or the ball waits.
    if (PlayerData::ins) {
        if (PlayerData::ins->data.ballEffect != showEffect) resetNormalEffect();
        if (PlayerData::ins->data.ballMaterial != showShape) resetBallShape();
    }
    if (GameState::finished || popUpOpen()) return;
    const float dt = world().deltaTime();
    delayPlayTime -= dt;
    if (delayPlayTime > 0) return;

    if (GameObject* shape = showObject.get()) shape->transform.rotate(rotateDelta);

    const BallConfig& tuning = Config::ins->ball;
    const Fall next = fallStep({transform().localPosition().y, curSpeed}, tuning, dt);
    curSpeed = next.speed;

    float glow = 0;
    if (powerstate || powerLeftTime > 0) {
        // The glow starts halfway between bounceSpeed and maxSpeed and reaches 1 at maxSpeed. With
        // 4 and 10, c is 3: speed 7 gives 0, 8.5 gives 0.5 and 10 gives 1. The two must differ, as
        // c is the divisor.
        float c = (tuning.maxSpeed - tuning.bounceSpeed) * 0.5f;
        glow = std::max(0.0f, (std::fabs(curSpeed) - tuning.bounceSpeed - c) / c);
    }
    if (auto* g = meshGlow.get()) g->material.setFloat("_Outer", glow);

    // Counts down only in frames where the ball moves, so an open pop-up does not use up power
    // time.
    powerLeftTime -= dt;
    if (powerLeftTime < 0)
        if (GameObject* aura = powerEffect.get()) aura->setActive(false);

    // A latch: the next touch returns the count to 0, but powerstate stays set until smash or
    // reset clears it.
    if (GameState::nohitpass >= powerStatePass) powerstate = true;

    Vec3 p = transform().localPosition();
    p.y = next.y;
    transform().setLocalPosition(p);
}

void CBall::play(const std::string& clip) {
    if (AudioMgr::ins) AudioMgr::ins->playEffect(clip);
}

void CBall::onCollisionEnter(const engine::Collision& collision) {
    // The CPiece is looked for on the parent of the object hit; anything else is ignored before
    // the spin, the hit effect or the streak changes.
    GameObject* owner = collision.gameObject ? collision.gameObject->parent() : nullptr;
    if (!owner) return;
    CPiece* piece = owner->getComponent<CPiece>();
    if (!piece) return;

    engine::Random& rng = engine::Random::shared();
    float r1 = rng.range(0.0f, 1.0f), r2 = rng.range(0.0f, 1.0f), r3 = rng.range(0.0f, 1.0f);
    rotateDelta = Vec3{r1, r2, r3} * 10.0f;

    const BallConfig& tuning = Config::ins->ball;
    const Audios& audios = Config::ins->audios;
    if (GameObject* hit = tuning.hitEffect.get()) {
        GameObject* clone = world().instantiate(*hit);
        clone->transform.setLocalScale(hit->transform.localScale());
        clone->transform.setPosition(transform().position() + Vec3{0, -0.015f, 0});
    }
    // Any touched piece ends the streak, even a diamond or one passed while powered.
    GameState::nohitpass = 0;

    switch (piece->getType()) {
        case CPiece::SAFE:
            // Leaves both curSpeed and powerstate as they are, so the charge is still there when
            // the timer has run out.
            if (powerLeftTime > 0) return;
            play(audios.bounce);
            if (powerstate) {
                smash(*piece);
            } else {
                curSpeed = tuning.bounceSpeed;
                if (auto* a = animator.get()) a->setTrigger("ballhit");
            }
            break;
        case CPiece::DEAD:
            if (powerLeftTime > 0) return;
            if (powerstate) {
                play(audios.bounce);
                smash(*piece);
            } else {
                play(audios.clipTrap);
                play(audios.failed);
                if (AudioMgr::ins) AudioMgr::ins->vibrate(kFailBuzzMilliseconds);
                if (Scene* s = scene.get()) s->finishLevel(false);
            }
            break;
        case CPiece::TARGET:
            if (Scene* s = scene.get()) s->finishLevel(true);
            // lateUpdate returns early once the game is finished and would no longer switch the
            // aura off.
            if (GameObject* aura = powerEffect.get()) aura->setActive(false);
            if (GameObject* target = tuning.targetEffect.get()) {
                GameObject* clone = world().instantiate(*target);
                clone->addComponent<DelayDestory>();
                clone->transform.setPosition(transform().position());
            }
            break;
        case CPiece::POWER:
            if (powerLeftTime > 0) return;
            play(audios.speedUp);
            powerLeftTime = powerLeftTimeLimit;
            if (GameObject* aura = powerEffect.get()) aura->setActive(true);
            powerstate = true;
            break;
        case CPiece::DIAMOND: {
            piece->destroy(true);
            if (GameUI::ins && gameCamera) {
                Vec3 screen = gameCamera->worldToScreenPoint(transform().position(), world().screenWidth,
                                                             world().screenHeight);
                GameUI::ins->playGoldEffect(screen);
            }
            play(audios.diamond);
            startDiamondReward();
            break;
        }
        default:
            break;
    }
}

void CBall::smash(const CPiece& piece) {
    if (AudioMgr::ins) AudioMgr::ins->vibrate(kSmashTickMilliseconds);
    // One charge breaks once: onCollisionEnter has already zeroed nohitpass, so lateUpdate does
    // not set the flag again right away.
    powerstate = false;
    curSpeed = Config::ins->ball.bounceSpeed;
    if (auto* a = animator.get()) a->setTrigger("ballhit");
    if (Scene* s = scene.get()) s->destoryAllUpLevel(piece.getLevel());
}

void CBall::startDiamondReward() {
    auto prize = [] { return engine::Random::shared().range(5, 10); };
    RewardLedger* ledger = RewardLedger::ins;
    if (!ledger) {
        // With no ledger the prize is paid at once, so nothing is left pending.
        if (PlayerData::ins) RewardLedger::payDiamonds(prize());
        return;
    }
    // Drops ids the ledger no longer owes, so the list does not grow with every diamond of a long
    // game.
    std::erase_if(diamondRewards_, [ledger](int id) { return !ledger->owesReward(id); });
    diamondRewards_.push_back(ledger->promiseReward(prize));
}

int CBall::pendingDiamondRewards() const {
    const RewardLedger* ledger = RewardLedger::ins;
    if (!ledger) return 0;
    // Asks the ledger about each id, as the list may hold settled ones until the next diamond
    // prunes them.
    return int(std::count_if(diamondRewards_.begin(), diamondRewards_.end(),
                             [ledger](int id) { return ledger->owesReward(id); }));
}

void CBall::onDisable() {
    // Going home: the flying diamonds promised these; pay them now, with the game they came from.
    if (RewardLedger* ledger = RewardLedger::ins)
        for (int id : diamondRewards_) ledger->payReward(id);
    diamondRewards_.clear();
}

void CBall::remapReferences(const engine::CloneMap& map) {
    map.remap(gameCamera);
    map.remap(meshGlow);
    map.remap(trailRender);
    map.remap(animator);
    map.remap(powerEffect);
    map.remap(showBallParent);
    map.remap(showObject);
    map.remap(normalEffect);
}
