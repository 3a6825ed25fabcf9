/*
 * Plays a parsed script as the hands of a session, one step at a time. Before a frame it starts
 * steps until one needs frames, then sets the pointer for it; after the frame it counts and moves
 * on once the step is done. Steps such as print, ads and autoplay finish while being started and
 * use no frame. The current step, its frame and its frame count are kept between the two calls, so
 * each frame that runs needs both, in that order. A failure stores one error with the script line
 * and ends the play.
 */
#include "session/ScriptPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/BoundWidgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "engine/util/LogRecorder.h"
#include "game/flow/Scene.h"
#include "game/profile/PlayerData.h"
#include "game/screens/GameUI.h"
#include "game/tower/CStage.h"
#include "platform/local/AdBehaviour.h"
#include "platform/local/LocalAdNetwork.h"
#include "session/GameSession.h"

using engine::Button;
using engine::GameObject;
using engine::Widget;

namespace {

// Moves between press and release. A drag takes 12 frames: press at frame 0, moves at 1 to 10,
// release at 11.
constexpr int kDragFrames = 10;

std::string named(const ScriptStep& step) {
    return step.index >= 0 ? step.name + " " + std::to_string(step.index) : step.name;
}

// The panels of the screen manager, for names and checks.
std::vector<GameObject*> panels(const GameUI& ui) {
    std::vector<GameObject*> all;
    for (const auto* list : {&ui.allMainUi, &ui.allUi})
        for (const auto& p : *list)
            if (p) all.push_back(p.get());
    return all;
}

}  // namespace

ScriptPlayer::ScriptPlayer(GameSession& session, std::vector<ScriptStep> steps, std::ostream& out,
                           engine::LogRecorder& log, bool autoplay)
    : session_(session), player_(session), steps_(std::move(steps)), out_(out), log_(log), autoplay_(autoplay) {
    // The listener holds this pointer, so the player must stay at its address while subscribed.
    levelEnds_ = session_.onLevelEnded([this](bool success) { levelEnded(success); });
}

bool ScriptPlayer::beforeFrame() {
    // Several steps may pass before one frame: a print followed by a wait prints and begins the
    // wait in the same call. The loop ends with a running step, the end of the script or a
    // failure.
    while (!over_ && !running_) {
        if (next_ == steps_.size()) {
            over_ = true;
            break;
        }
        frame_ = 0;
        frames_ = 0;
        running_ = begin(steps_[next_]);
        // After a failure next_ stays on the failed step.
        if (!running_ && !over_) ++next_;
    }
    if (over_) return false;
    drive(steps_[next_]);
    return true;
}

void ScriptPlayer::afterFrame() {
    if (!running_ || over_) return;
    ++frame_;
    // An until that runs out of time fails in here and gives false, so next_ is not moved on.
    if (done(steps_[next_])) {
        running_ = false;
        ++next_;
    }
}

// Counts level ends during any step. Each until sets both counts to 0 as it begins, so an end that
// came earlier does not satisfy it.
void ScriptPlayer::levelEnded(bool success) { (success ? passes_ : fails_) += 1; }

// For a run ended from outside. If the last step was already done, next_ equals the number of
// steps and no error is set; that test also keeps fail from reading past the list.
void ScriptPlayer::stopBeforeTheEnd() {
    if (!over_ && next_ < steps_.size()) fail("stopped before the end");
    over_ = true;
}

// Needs next_ to be a valid step, since the error takes its line number from there.
void ScriptPlayer::fail(const std::string& message) {
    const ScriptStep& step = steps_[next_];
    error_ = ScriptError{step.line, message};
    over_ = true;
    running_ = false;
}

// True means the step needs frames. False means it is already done or has failed; over_ tells the
// two apart.
bool ScriptPlayer::begin(const ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    bool usesPointer = step.kind == Kind::Press || step.kind == Kind::Drag || step.kind == Kind::Tap ||
                       step.kind == Kind::Slide;
    if (usesPointer) player_.letGo();  // the script's hand now
    switch (step.kind) {
        case Kind::Press:
            return beginPress(step);
        case Kind::Slide:
            return beginSlide(step);
        case Kind::Tap:
            // A tap counts from the top left corner, while aimAt wants the distance from the
            // centre with y upwards. With a reference size of 720 by 1280, tap 360 640 becomes 0,
            // 0.
            aimAt(step.x - engine::UiInput::kReferenceWidth * 0.5f, engine::UiInput::kReferenceHeight * 0.5f - step.y);
            // One frame with the pointer down and one with it released.
            frames_ = 2;
            return true;
        case Kind::Drag: {
            // Low on the screen, clear of the buttons: the tower's part of the screen.
            engine::World& world = session_.world();
            pointerX_ = float(world.screenWidth) * 0.5f;
            pointerY_ = float(world.screenHeight) * 0.3f;
            frames_ = kDragFrames + 2;
            return true;
        }
        case Kind::Wait:
            // Rounds to the nearest frame. With a step of 0.02 s, wait 0.5 is 25 frames; a wait
            // under half a step gives 0 and is over at once.
            frames_ = std::llround(double(step.x) / engine::World::kFixedStep);
            return frames_ > 0;
        case Kind::Until:
            return beginUntil(step);
        case Kind::Autoplay:
            autoplay_ = step.on;
            // From now on the built-in player is no longer called before frames, so it could not
            // let go by itself.
            if (!autoplay_) player_.letGo();
            return false;
        case Kind::Print:
            print(step);
            return false;
        case Kind::Ads: {
            // From the network's next load on; a video already loaded keeps its behaviour.
            platform::LocalAdNetwork* network = session_.adNetworks().find(step.name);
            std::optional<platform::AdBehaviour> behaviour = platform::parseAdBehaviour(step.value);
            if (!network || !behaviour) {
                fail("ads: no test network " + step.name + " with a behaviour " + step.value);
                return false;
            }
            network->setBehaviour(*behaviour);
            return false;
        }
    }
    return false;
}

void ScriptPlayer::drive(const ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    engine::PointerState& pointer = session_.world().pointer();
    switch (step.kind) {
        case Kind::Press:
        case Kind::Tap:
        case Kind::Slide:
            // The same spot for both frames, fixed when the step began; a button that moves in
            // between is not followed.
            if (frame_ == 0)
                pointer.press(pointerX_, pointerY_);
            else
                pointer.release(pointerX_, pointerY_);
            return;
        case Kind::Drag: {
            if (frame_ == 0) {
                pointer.press(pointerX_, pointerY_);
                return;
            }
            if (frame_ > kDragFrames) {
                // Releases where the last move left the pointer; pointerX_ still holds the
                // starting point.
                pointer.release(pointer.x, pointer.y);
                return;
            }
            // DX is in units of the reference width. In a window half that wide, drag 100 ends 50
            // pixels to the right, 5 more each frame. Each move is worked out from the start, so
            // rounding does not add up.
            float scale = float(session_.world().screenWidth) / engine::UiInput::kReferenceWidth;
            pointer.moveTo(pointerX_ + step.x * scale * float(frame_) / kDragFrames, pointerY_);
            return;
        }
        case Kind::Wait:
        case Kind::Until:
            // The built-in player moves only during wait and until; in the other steps the pointer
            // is the script's alone.
            if (autoplay_) player_.beforeFrame();
            return;
        default:
            return;
    }
}

// Steps other than until are done when their frames have run. For an until the event is looked for
// before the limit, so one that comes in the last allowed frame still counts.
bool ScriptPlayer::done(const ScriptStep& step) {
    if (step.kind != ScriptStep::Kind::Until) return frame_ >= frames_;
    bool seen = false;
    if (step.event == ScriptStep::Event::Pass) seen = passes_ > 0;
    if (step.event == ScriptStep::Event::Fail) seen = fails_ > 0;
    if (step.event == ScriptStep::Event::Screen) seen = topScreen() && topScreen()->name == step.name;
    if (seen) return true;
    if (frame_ >= frames_) {
        std::ostringstream limit;
        limit << frames_ * double(engine::World::kFixedStep);
        const char* what = step.event == ScriptStep::Event::Pass   ? "pass"
                           : step.event == ScriptStep::Event::Fail ? "fail"
                                                                   : "screen";
        std::string event = step.event == ScriptStep::Event::Screen ? std::string(what) + " " + step.name : what;
        GameObject* top = topScreen();
        fail("until " + event + ": not within " + limit.str() + " s of game time (on top: " +
             (top ? top->name : "nothing") + ")");
    }
    return false;
}

bool ScriptPlayer::beginUntil(const ScriptStep& step) {
    passes_ = fails_ = 0;
    frames_ = std::llround(double(step.seconds.value_or(ScriptParser::kDefaultUntil)) / engine::World::kFixedStep);
    // Pass and fail have to come from a frame still to run, so these always wait for at least one.
    if (step.event != ScriptStep::Event::Screen) return true;
    GameUI* ui = GameUI::ins;
    std::vector<GameObject*> all = ui ? panels(*ui) : std::vector<GameObject*>{};
    // A mistyped panel name would otherwise use up the whole time limit; it fails at once and the
    // message lists the names that exist.
    if (std::none_of(all.begin(), all.end(), [&](GameObject* p) { return p->name == step.name; })) {
        std::string names;
        for (GameObject* p : all) names += (names.empty() ? "" : ", ") + p->name;
        fail("until screen: no screen is called " + step.name + " (" + names + ")");
        return false;
    }
    GameObject* top = topScreen();
    // The screen is already on top: done without a frame.
    return !(top && top->name == step.name);
}

GameObject* ScriptPlayer::mainScreen() const {
    GameUI* ui = GameUI::ins;
    if (!ui) return nullptr;
    for (const auto& p : ui->allMainUi)
        if (p && p->activeSelf()) return p.get();
    return nullptr;
}

// A panel from topUi comes first; without one, the first active main panel counts as the top.
GameObject* ScriptPlayer::topScreen() const {
    GameUI* ui = GameUI::ins;
    if (GameObject* top = ui ? ui->topUi() : nullptr) return top;
    return mainScreen();
}

GameObject* ScriptPlayer::screenTakingPresses() const {
    // Each covers the whole picture and swallows every press meant for what lies beneath.
    if (GameObject* video = session_.adScreen().videoScreen()) return video;
    if (GameObject* board = session_.leaderboardScreen().screen()) return board;
    return topScreen();
}

std::vector<Widget*> ScriptPlayer::bound(const std::string& field, int index) const {
    std::vector<Widget*> found = engine::boundWidgets(session_.world(), engine::BoundBy::Field, field, index);
    GameObject* top = topScreen();
    // The screen on top first, then what is shown, then the rest (templates, hidden panels).
    auto rank = [top](const Widget* w) {
        const GameObject& o = w->gameObject();
        if (top && o.isDescendantOf(top) && o.activeInHierarchy()) return 0;
        return o.activeInHierarchy() ? 1 : 2;
    };
    // The stable sort keeps widgets of equal rank in the order they were found. The order matters
    // because callers take the first one that suits.
    std::stable_sort(found.begin(), found.end(), [&](Widget* a, Widget* b) { return rank(a) < rank(b); });
    return found;
}

// Buttons and switches alike: a press on either calls its handler.
std::vector<Widget*> ScriptPlayer::buttonsFor(const std::string& handler, int index) const {
    return engine::boundWidgets(session_.world(), engine::BoundBy::Handler, handler, index);
}

// Takes a point measured from the centre of the interface. The smaller ratio makes the whole
// reference picture fit: for 720 by 1280 in a window of 1080 by 2400 the ratios are 1.5 and 1.875,
// so the scale is 1.5 and the point 100, 0 lands on pixel 690, 1200.
void ScriptPlayer::aimAt(float uiX, float uiY) {
    // The inverse of the pointer's way into the interface (UiInput::toUi).
    engine::World& world = session_.world();
    float w = float(world.screenWidth), h = float(world.screenHeight);
    float scale = std::min(w / engine::UiInput::kReferenceWidth, h / engine::UiInput::kReferenceHeight);
    pointerX_ = uiX * scale + w * 0.5f;
    pointerY_ = uiY * scale + h * 0.5f;
}

// Narrows the candidates in stages: bound to the handler, on the top screen, active, exactly one,
// enabled. Each stage has its own message, so the error names the first thing that stood in the
// way. Nothing is pressed yet; only the aim is set.
bool ScriptPlayer::beginPress(const ScriptStep& step) {
    const std::string what = "press " + named(step);
    std::vector<Widget*> all = buttonsFor(step.name, step.index);
    if (all.empty()) {
        fail(what + ": no button is bound to that handler" + (step.index >= 0 ? " with that index" : ""));
        return false;
    }
    GameObject* top = screenTakingPresses();
    std::vector<Widget*> onTop;
    // With no screen on top no widget qualifies, and the step fails just below.
    for (Widget* b : all)
        if (top && b->gameObject().isDescendantOf(top)) onTop.push_back(b);
    if (onTop.empty()) {
        fail(what + ": not on the screen on top (" + (top ? top->name : "none") + ")");
        return false;
    }
    std::vector<Widget*> shown;
    for (Widget* b : onTop)
        if (b->isActive()) shown.push_back(b);
    if (shown.empty()) {
        fail(what + ": the button is inactive");
        return false;
    }
    if (shown.size() > 1) {
        fail(what + ": " + std::to_string(shown.size()) + " buttons call it; say which with an index");
        return false;
    }
    Widget* button = shown.front();
    // The cast gives null for a widget that is not a Button, and the check is then skipped.
    if (auto* b = dynamic_cast<Button*>(button); b && !b->interactable) {
        fail(what + ": the button is disabled");
        return false;
    }
    aimAt(button->centerX(), button->centerY());
    frames_ = 2;
    return true;
}

bool ScriptPlayer::beginSlide(const ScriptStep& step) {
    const std::string what = "slide " + step.name;
    engine::Slider* slider = nullptr;
    GameObject* top = screenTakingPresses();
    // The widgets come sorted with those shown on the top screen first; others of the same name
    // are passed over.
    for (Widget* w : bound(step.name, -1)) {
        auto* s = dynamic_cast<engine::Slider*>(w);
        if (s && top && s->gameObject().isDescendantOf(top) && s->isActive()) {
            slider = s;
            break;
        }
    }
    if (!slider) {
        fail(what + ": no active slider of that name on the screen on top (" + (top ? top->name : "none") + ")");
        return false;
    }
    if (!slider->raycastTarget) {
        fail(what + ": the slider takes no drags");
        return false;
    }
    // Both ends of the slider's range are allowed.
    if (step.x < slider->minValue || step.x > slider->maxValue) {
        std::ostringstream range;
        range << step.x << " is outside " << slider->minValue << " to " << slider->maxValue;
        fail(what + ": " + range.str());
        return false;
    }
    // A finger lands on a pixel; the first spot that gives at least the value keeps a whole
    // value whole when the screen truncates it.
    engine::World& world = session_.world();
    aimAt(slider->pointerXFor(step.x), slider->centerY());
    // Rounding on the way to pixels and back can leave the value just under the one asked for.
    // Each turn moves the pointer to the next float; near 500 all 64 turns make about 0.002 pixel.
    // If the value is still not reached, the last spot is used.
    for (int i = 0; i < 64; ++i) {
        float uiX, uiY;
        engine::UiInput::toUi(world, pointerX_, pointerY_, uiX, uiY);
        if (slider->valueAt(uiX) >= step.x) break;
        pointerX_ = std::nextafter(pointerX_, pointerX_ + 1);
    }
    frames_ = 2;
    return true;
}

void ScriptPlayer::print(const ScriptStep& step) {
    using Report = ScriptStep::Report;
    switch (step.report) {
        case Report::Profile:
            if (!PlayerData::ins) return fail("print profile: the game has no profile");
            out_ << "profile " << PlayerData::toJson(PlayerData::ins->data) << std::endl;
            return;
        case Report::Screens: {
            out_ << "screens";
            // The main panel comes first, then the stacked ones in the order of the stack.
            if (GameObject* main = mainScreen()) out_ << " " << main->name;
            if (GameUI* ui = GameUI::ins)
                for (const auto& p : ui->uiStack)
                    if (p) out_ << " " << p->name;
            out_ << std::endl;
            return;
        }
        case Report::Log: {
            const engine::LogRecorder::Lines taken = log_.take();
            if (taken.dropped > 0) out_ << "log (" << taken.dropped << " older lines dropped)" << std::endl;
            for (const auto& line : taken.lines) out_ << "log " << line << std::endl;
            return;
        }
        case Report::Tower: {
            // The tower's turn, as a bug report or a test of the controls needs it.
            CStage* tower = session_.scene().scene ? session_.scene().scene->activeStage.get() : nullptr;
            if (!tower) return fail("print tower: no game is being played");
            char angle[32];
            // Keeps one decimal even for whole angles: 90 is printed as 90.0, where the stream
            // would by default write 90.
            std::snprintf(angle, sizeof angle, "%.1f", double(tower->transform().localEulerAngles().y));
            out_ << "tower " << angle << std::endl;
            return;
        }
        case Report::Text:
        case Report::State:
            return printWidget(step);
    }
}

// Reads the widget of best rank, even a hidden one, while press and slide insist on the top
// screen. Several matches are no error here.
void ScriptPlayer::printWidget(const ScriptStep& step) {
    bool text = step.report == ScriptStep::Report::Text;
    const std::string what = std::string(text ? "print text " : "print state ") + named(step);
    std::vector<Widget*> found = bound(step.name, step.index);
    if (found.empty()) return fail(what + ": no widget is bound to that name" + (step.index >= 0 ? " with that index" : ""));
    Widget* widget = found.front();
    if (text) {
        // A button shows its label.
        const engine::Text* shown = dynamic_cast<const engine::Text*>(widget);
        if (!shown) shown = widget->gameObject().getComponentInChildren<engine::Text>();
        if (!shown) return fail(what + ": it shows no text");
        out_ << "text " << shown->text << std::endl;
        return;
    }
    out_ << "state " << (widget->isActive() ? "active" : "inactive");
    // Only a Button adds this second word; other widgets print just active or inactive.
    if (auto* button = dynamic_cast<Button*>(widget)) out_ << (button->interactable ? " interactable" : " disabled");
    out_ << std::endl;
}
