/*
 * Checks that a sound effect request clones an inactive template object and plays the clone, and
 * that the request is dropped when the profile turns effects off. The fixture first builds a
 * running world, because the manager publishes itself through its static ins only when it is
 * enabled in a started world. The tests then call it through that pointer and read the outcome
 * from the scene's objects and from the recording output.
 */
#include "game/effects/AudioMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/SoundSource.h"
#include "tests/game/profile/ProfileWorld.h"

namespace {

class AudioMgrTest : public ::testing::Test {
protected:
    // The output, the template and the manager's audioEffect are all in place before start() wakes
    // the scene.
    AudioMgrTest() {
        world.world.setAudio(&out);
        soundTemplate = world.world.createObject("sound");
        soundTemplate->addComponent<engine::SoundSource>();
        soundTemplate->setActive(false);
        mgr = world.world.createObject("audioMgr")->addComponent<AudioMgr>();
        mgr->audioEffect = soundTemplate;
        world.start();
        world.frames(1);
    }

    // The playing clones at the top of the scene, in creation order.
    std::vector<engine::SoundSource*> playingClones() const {
        std::vector<engine::SoundSource*> found;
        for (const auto& o : world.world.objects()) {
            auto* source = o->getComponent<engine::SoundSource>();
            // The template carries a SoundSource as its clones do, so it is excluded by address.
            if (o.get() != soundTemplate && !o->parent() && o->activeInHierarchy() && source &&
                source->playing)
                found.push_back(source);
        }
        return found;
    }

    ProfileWorld world;
    engine::RecordingAudioOutput out;
    engine::GameObject* soundTemplate = nullptr;
    AudioMgr* mgr = nullptr;
};

TEST_F(AudioMgrTest, TwoCallsInOneFrameMakeTwoClonesPlayingTogether) {
    ASSERT_EQ(AudioMgr::ins, mgr);
    AudioMgr::ins->playEffect("bounce");
    AudioMgr::ins->playEffect("diamond");

    std::vector<engine::SoundSource*> clones = playingClones();
    ASSERT_EQ(clones.size(), 2u);
    EXPECT_EQ(clones[0]->clip, "bounce");
    EXPECT_EQ(clones[1]->clip, "diamond");
    // No frame is stepped after the calls, so both sounds must reach the output within the calls
    // themselves.
    EXPECT_EQ(out.recent(), (std::vector<std::string>{"bounce", "diamond"}));
    EXPECT_FALSE(soundTemplate->activeSelf()) << "the template itself stays untouched";
}

TEST_F(AudioMgrTest, WithSoundEffectsOffNothingIsCloned) {
    PlayerData::ins->data.effectOn = false;
    // Counting every object, not just the playing ones, also catches a clone that was made but
    // left silent.
    size_t objects = world.world.objects().size();
    AudioMgr::ins->playEffect("bounce");
    EXPECT_EQ(world.world.objects().size(), objects);
    EXPECT_TRUE(out.recent().empty());
}

TEST(AudioMgrLifecycleTest, PublishesItselfWhenFirstEnabled) {
    ProfileWorld world;
    engine::GameObject* holder = world.world.createObject("audioMgr");
    auto* mgr = holder->addComponent<AudioMgr>();
    holder->setActive(false);
    world.start();
    world.frames(1);
    // The inactive holder keeps the component from waking. The check also needs ins to be null on
    // entry, so a manager from an earlier test must not leave it set.
    EXPECT_EQ(AudioMgr::ins, nullptr);
    holder->setActive(true);
    world.frames(1);
    EXPECT_EQ(AudioMgr::ins, mgr);
}

}  // namespace
