/*
 * Feeds chosen parts of the game's state, byte by byte, into one running 64-bit hash. The order of
 * the adds is part of the result, so digests compare only between builds that add the same values
 * in the same order.
 */
#include "session/replay/StateDigest.h"

#include <cstring>
#include <string_view>

#include "engine/util/Random.h"
#include "game/flow/GameState.h"
#include "game/flow/Scene.h"
#include "game/profile/PlayerData.h"
#include "game/tower/CBall.h"
#include "game/tower/CStage.h"
#include "session/GameSession.h"

namespace {

class Digest {
public:
    template <class T>
    void add(const T& value) {
        char bytes[sizeof(T)];
        // Hashes the raw bytes, so floats must agree to the last bit, and 0.0 differs from -0.0. A
        // type with padding would bring in indeterminate bytes.
        std::memcpy(bytes, &value, sizeof(T));
        text(std::string_view(bytes, sizeof(T)));
    }
    void text(std::string_view bytes) {
        for (unsigned char c : bytes) {
            // XOR before multiply makes the result depend on the order of the bytes.
            hash_ ^= c;
            hash_ *= 0x100000001b3ull;
        }
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

uint64_t StateDigest::of(const GameSession& session) {
    Digest d;
    // The cast serves to reach world(); nothing is assigned through it.
    GameSession& game = const_cast<GameSession&>(session);
    d.add(game.world().frameCount());
    d.add(GameState::level);
    d.add(GameState::finished);
    d.add(GameState::nohitpass);
    d.add(GameState::reachFloorLevel);
    d.add(GameState::score);
    d.add(GameState::maxFloor);
    d.add(GameState::progress);
    const GameScene& scene = session.scene();
    // A missing ball adds nothing to the hash, not even a marker.
    if (const CBall* ball = scene.ball) {
        const engine::Vec3 at = ball->gameObject().transform.position();
        d.add(at.x);
        d.add(at.y);
        d.add(at.z);
        d.add(ball->curSpeed);
    }
    if (scene.scene)
        if (const CStage* tower = scene.scene->activeStage.get()) {
            d.add(tower->gameObject().transform.localEulerAngles().y);
            d.add(tower->getDestroyedFloorLevel());
        }
    if (scene.profile) d.text(PlayerData::toJson(scene.profile->data));
    d.add(engine::Random::shared().peek());
    return d.value();
}

