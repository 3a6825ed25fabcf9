#pragma once
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The first games' hint: a hand moving sideways over "hold and drag to turn the tower", shown
// while level 1 is played until the player first turns the tower, and again after a fail at
// level 1 in which they never did. Once level 1 is passed it never shows. Nothing is saved: the
// profile's level ends it.
class UIDragHint : public engine::Behaviour<UIDragHint> {
public:
    engine::Ref<engine::GameObject> hint;  // shown and hidden; a child, so this keeps running
    engine::Ref<engine::GameObject> hand;  // swings from side to side

    static constexpr float kSwingUnits = 110;   // either side of the middle
    static constexpr float kSwingSeconds = 1.6f;  // one swing there and back

    void update() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    bool playingLevelOne() const;
    void swing();

    bool needed_ = true;
    bool turnedThisTry_ = false;
    bool wasPlaying_ = false;
    float lastAngle_ = 0;
    float clock_ = 0;
};
