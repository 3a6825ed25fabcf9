#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>

class GameSession;
class Hands;

// Runs the real game without a window, one fixed step a frame, until enough levels have been
// passed or frames run, or a stop is asked for, or the game stalls (the session's ProgressWatch).
class HeadlessRunner {
public:
    struct Limits {
        int levels = 0;        // passed levels to stop after; 0: no limit
        int64_t frames = 0;    // frames to stop after; 0: no limit
        // Game seconds without a broken floor or an ended level after which the run gives up;
        // 0: never. Time on the screens counts only when the built-in player presses them.
        double stallSeconds = 120;
    };
    // Where a stalled run stood.
    struct Stall {
        int level = 0;
        int floor = 0;  // the top floor still standing
    };
    HeadlessRunner(GameSession& session, bool autoplay, Limits limits, std::ostream& out);

    // Returns the number of frames run. shouldStop is asked before every frame. Hands, when given
    // (a script, which may call on the built-in player; a replay), play instead of the built-in
    // player and end the run when they have nothing more to play.
    int64_t run(const std::function<bool()>& shouldStop = {}, Hands* hands = nullptr);

    int levelsPassed() const { return passed_; }
    int levelsFailed() const { return failed_; }
    // Set when the run ended because the game made no progress.
    const std::optional<Stall>& stall() const { return stall_; }

private:
    Stall standing() const;

    GameSession& session_;
    bool autoplay_;
    Limits limits_;
    std::ostream& out_;
    int passed_ = 0;
    int failed_ = 0;
    std::optional<Stall> stall_;
};
