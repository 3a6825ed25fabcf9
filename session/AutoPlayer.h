#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "session/Hands.h"

class GameSession;
class CPieceGroup;
class CBall;
namespace engine {
class Button;
class GameObject;
}  // namespace engine

// The built-in player: it reads the tower and plays through the pointer alone, as a person
// does — press, drag sideways, release — and presses the screens' buttons to go on.
class AutoPlayer : public Hands {
public:
    explicit AutoPlayer(GameSession& session) : session_(session) {}

    // Sets the pointer for the coming frame; it always has more to play.
    bool beforeFrame() override;
    // Lifts the finger and forgets what it was doing: someone else takes the pointer.
    void letGo();

private:
    bool pressButtonOnTop();
    // The active button bound to this handler on a screen, or null.
    static engine::Button* buttonFor(const engine::GameObject& screen, const std::string& handler);
    void pressButton(engine::Button* button);
    static constexpr int kSteps = 360;
    static constexpr float kStepDegrees = 360.0f / kSteps;
    // Which 1-degree steps of a floor let the ball through, or land it safely.
    struct FloorMap {
        engine::Ref<const CPieceGroup> floor;  // null once the floor is gone
        bool moves = false;
        bool target = false;
        bool guarded = false;
        bool through[kSteps] = {};
        bool landing[kSteps] = {};
        float escape[kSteps] = {};  // degrees to the nearest step that lets the ball live
    };

    void steer();
    // The angle to bring under the ball, which meets the floor in so many frames.
    float chooseAngle(const CPieceGroup& floor, const CPieceGroup* below, float underBall, int frames, float turnPerFrame);
    static int framesUntil(const CBall& ball, float height);
    // Moving pieces are mapped where they will have swept in so many seconds, or left out.
    void mapFloor(const CPieceGroup& floor, FloorMap& map, float seconds, bool withMoving = true);
    // What dropping through step i of a floor costs, by where it puts the ball on the floor below.
    static float dropCost(const FloorMap* after, int i, float turnPerFrame);
    // Whether no gap of the floor could ever drop the ball where it lives, however long it waits.
    bool hopeless(const CPieceGroup& floor, const CPieceGroup* below, float turnPerFrame);
    // The last answer: it rests on the still pieces alone, so it holds while the floors are there.
    struct Verdict {
        engine::Ref<const CPieceGroup> floor, below;
        bool hasBelow = false;
        float turnPerFrame = 0;
        bool hopeless = false;
    };
    const FloorMap& mapOf(const CPieceGroup& floor, const FloorMap* keep, float seconds);
    void dragBy(float pixels);
    void release();

    GameSession& session_;
    enum class Hand { Up, Down, Clicking } hand_ = Hand::Up;
    int waitFrames_ = 0;
    FloorMap maps_[2];  // the floor the ball meets next and the one below it
    Verdict verdict_;
};
