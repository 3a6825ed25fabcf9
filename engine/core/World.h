#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"
#include "engine/input/PointerState.h"
#include "engine/input/TurnKeys.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UiInput.h"

namespace engine {

class AudioOutput;
class Vibration;

// Owns the scene and runs the frame: contacts of the moving bodies, update, lateUpdate, timed
// sequences, then deferred removals.
class World {
public:
    // The game's step: a headless frame is one, and a longer real frame is cut into steps of at
    // most this, so that nothing tunnels and timers keep real time.
    static constexpr float kFixedStep = 1.0f / 60.0f;
    static constexpr int kStepsPerSecond = 60;
    // After a stall (a dragged window, a hidden page) the game skips ahead no further than this.
    static constexpr double kLongestFrame = 0.25;
    // No frame is shorter than a 480 Hz screen's: a faster loop waits, so that replays can tell a
    // real game from one slowed down.
    static constexpr double kShortestFrame = 1.0 / 480;
    static_assert(kFixedStep == 1.0f / kStepsPerSecond);

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameObject* createObject(const std::string& name, GameObject* parent = nullptr);
    // Deep copy of a template's tree under parent (none: at the top of the scene), keeping the
    // template's local placement and active flag; references inside the tree point into the copy.
    GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);
    // Removal happens at the end of the frame; from now on the object gets no more calls.
    void destroy(GameObject* object);

    // While the scene is assembled, awake waits; finishLoading then wakes everything in creation
    // order, enables what is active and runs the first starts.
    bool loading() const { return loading_; }
    void finishLoading();

    // Real time, up to kLongestFrame, in steps of at most kFixedStep. Before each step
    // `beforeStep`, when given, is told its length and may hold the world still for it (false).
    void advance(double seconds, const std::function<bool(float step)>& beforeStep = {});
    // One frame of the given length.
    void step(float frameTime);

    float deltaTime() const { return deltaTime_; }
    double time() const { return time_; }
    uint64_t frameCount() const { return frame_; }

    PointerState& pointer() { return pointer_; }
    TurnKeys& turnKeys() { return turnKeys_; }
    UiInput& ui() { return ui_; }
    Physics& physics() { return physics_; }
    AudioOutput* audio() const { return audio_; }
    void setAudio(AudioOutput* audio) { audio_ = audio; }
    // Null where the device cannot vibrate.
    Vibration* vibration() const { return vibration_; }
    void setVibration(Vibration* vibration) { vibration_ = vibration; }

    // The game's screen, for cameras and pointer positions: in the game's own units, whatever the
    // pixels of the window or the page that draws it.
    static constexpr int kDefaultScreenWidth = 540;
    static constexpr int kDefaultScreenHeight = 960;
    int screenWidth = kDefaultScreenWidth;
    int screenHeight = kDefaultScreenHeight;

    const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
    GameObject* findRoot(const std::string& name) const;

    // Engine bookkeeping, called by objects and components.
    void componentAttached(Component* component);
    void activeChanged(Component* component, bool active);
    Sequence& createSequence(Component& owner);
    void stopSequences(const Component* owner);

private:
    std::shared_ptr<GameObject> makeObject(const std::string& name);
    void wake(const std::vector<Component*>& components);
    void track(Component* component);
    void runPendingStarts();
    void advanceSequences();
    void flushRemovals();
    GameObject* cloneTree(const GameObject& source, GameObject* parent, CloneMap& map,
                          std::vector<Component*>& made);
    GameObject* instantiateWith(const GameObject& original, GameObject* parent, CloneMap& map,
                                std::vector<Component*>& made);

    // Shared only so that an object's liveness token can point at the object itself (one
    // allocation, not two); the world holds the one owning reference.
    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> pendingStart_;
    std::vector<std::unique_ptr<Sequence>> sequences_;
    std::vector<uint64_t> sequenceFrames_;
    std::vector<GameObject*> removals_;
    // Reused by the outermost clone; a clone made while waking another gets its own.
    CloneMap cloneMap_;
    std::vector<Component*> cloneMade_;
    int cloneDepth_ = 0;
    Physics physics_;
    UiInput ui_;
    PointerState pointer_;
    TurnKeys turnKeys_;
    AudioOutput* audio_ = nullptr;
    Vibration* vibration_ = nullptr;
    bool loading_ = true;
    // Something was woken or activated since the last look at the components waiting to start.
    bool startsDue_ = false;
    bool inFrame_ = false;
    float deltaTime_ = 0;
    double time_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace engine
