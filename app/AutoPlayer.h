#pragma once
#include <cstdint>
#include <string>

class GameSession;
class CPieceGroup;

// The built-in player: it reads the tower and plays through the pointer alone, as a person
// does — press, drag sideways, release — and presses the screens' buttons to go on.
class AutoPlayer {
public:
    explicit AutoPlayer(GameSession& session) : session_(session) {}

    // Sets the pointer for the coming frame.
    void beforeFrame();
    // Lifts the finger and forgets what it was doing: someone else takes the pointer.
    void letGo();

private:
    bool pressButtonOnTop();
    void pressButton(const std::string& panel, const std::string& button);
    void steer();
    float chooseAngle(const CPieceGroup& floor, float underBall);
    // Which 2-degree steps of a floor let the ball through (pass 0) or land it safely (pass 1).
    void mapFloor(const CPieceGroup& floor);
    void dragBy(float pixels);
    void release();

    GameSession& session_;
    enum class Hand { Up, Down, Clicking } hand_ = Hand::Up;
    int waitFrames_ = 0;
    static constexpr int kSteps = 180;
    const CPieceGroup* mapped_ = nullptr;
    bool mappedMoves_ = false;
    bool mappedTarget_ = false;
    bool through_[kSteps] = {};
    bool landing_[kSteps] = {};
};
