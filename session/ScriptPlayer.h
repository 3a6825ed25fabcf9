#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "session/AutoPlayer.h"
#include "session/Hands.h"
#include "session/LevelEndSubscription.h"
#include "session/ScriptParser.h"

namespace engine {
class Button;
class GameObject;
class LogRecorder;
class Widget;
}  // namespace engine

// Plays a parsed script against a running game, for tests, demos and bug reports. Everything it
// does to the game goes through the pointer, as a person's hands would; it reads the screens
// through the names the panels give their widgets.
//
// The session calls, every frame: beforeFrame (steps that take no time run at once, then the
// pointer is set for the coming frame), the world's steps, afterFrame (waits count, untils look
// for their event). An until therefore ends in the frame of its event, before anything acts on
// the next one. A script plays on game time, one fixed step a frame, wherever it runs. It hears
// of passes and fails from the scene itself. `print log` shows what log has recorded; the caller
// makes it before the game, so that the start-up lines are there too.
class ScriptPlayer : public Hands {
public:
    ScriptPlayer(GameSession& session, std::vector<ScriptStep> steps, std::ostream& out, engine::LogRecorder& log,
                 bool autoplay = false);
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    // False once the script is over: every step done, or one failed.
    bool beforeFrame() override;
    void afterFrame() override;
    // The run was stopped (a signal, the window closed) with steps still to play: that is an
    // error on the line it had reached, not a script that ended.
    void stopBeforeTheEnd();

    bool over() const { return over_; }
    const std::optional<ScriptError>& error() const { return error_; }

private:
    void levelEnded(bool success);
    // Starts a step; true when it needs frames, false when it is done (or failed) at once.
    bool begin(const ScriptStep& step);
    void drive(const ScriptStep& step);
    bool done(const ScriptStep& step);
    void fail(const std::string& message);

    bool beginPress(const ScriptStep& step);
    bool beginSlide(const ScriptStep& step);
    bool beginUntil(const ScriptStep& step);
    void print(const ScriptStep& step);
    void printWidget(const ScriptStep& step);

    engine::GameObject* topScreen() const;
    // What a press lands on: a video or the leaderboard over the game, else the screen on top.
    engine::GameObject* screenTakingPresses() const;
    engine::GameObject* mainScreen() const;
    // Widgets bound to a field (and a cell index, -1: any), those on the screen on top first.
    std::vector<engine::Widget*> bound(const std::string& field, int index) const;
    std::vector<engine::Widget*> buttonsFor(const std::string& handler, int index) const;
    void aimAt(float uiX, float uiY);

    GameSession& session_;
    AutoPlayer player_;
    std::vector<ScriptStep> steps_;
    std::ostream& out_;
    engine::LogRecorder& log_;
    bool autoplay_;

    size_t next_ = 0;
    bool running_ = false;
    bool over_ = false;
    std::optional<ScriptError> error_;
    int64_t frame_ = 0;  // frames the running step has had
    int64_t frames_ = 0;  // frames it may have
    float pointerX_ = 0, pointerY_ = 0;  // pixels
    int passes_ = 0, fails_ = 0;
    LevelEndSubscription levelEnds_;
};
