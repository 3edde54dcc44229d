/*
 * Checks how the sound manager turns a stored choice into master volume, toggle faces and
 * analytics events, and how it plays its clips. Make() builds a manager with its sources and faces
 * and activates it last, which is when it reads the stored value and starts the music. The tests
 * then call it directly or raise the merge event, and read the outcome from the stored settings,
 * the recorded events and the audio recorder. Settings, events and audio calls live outside the
 * scene, so SetUp and TearDown both ask for a fresh world.
 */
#include "game/services/SoundManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "content/services/LocalPublisherServices.h"
#include "engine/Scene.h"
#include "engine/effects/AudioListener.h"
#include "engine/effects/AudioSource.h"
#include "game/core/EventManager.h"
#include "game/core/PublisherServices.h"
#include "platform/StoredSettings.h"
#include "tests/support/FreshWorld.h"

using namespace orbit;
using orbit::platform::StoredSettings;

namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseFreshWorld();
        auto services = std::make_unique<LocalPublisherServices>();
        // The raw pointer is taken before the move: ownership passes to PublisherServices, and the
        // local unique_ptr is empty afterwards.
        _services = services.get();
        PublisherServices::Use(std::move(services));
        _services->BeginSession(1); // as the game's start does: its own event is not what these tests read
        _services->analytics().ClearRecorded();
    }
    void TearDown() override { UseFreshWorld(); }

    // A sound manager as the scene holds it: music, effects and the two toggle faces.
    SoundManager* Make(bool withBothFaces = true) {
        // May run several times in one test. Each call adds another object tree and points music,
        // effects, on and off at the newest one; the earlier managers stay in the scene.
        GameObject* root = scene.CreateGameObject("SoundManager");
        // The manager must not start before its sources, clips and faces are assigned below, so
        // the root stays inactive until then.
        root->SetActive(false);
        music = scene.CreateGameObject("Music", root)->AddComponent<AudioSource>();
        music->clip = "music";
        music->loop = true;
        effects = scene.CreateGameObject("Effects", root)->AddComponent<AudioSource>();
        on = scene.CreateGameObject("SoundOn", root);
        off = scene.CreateGameObject("SoundOff", root);
        auto* sound = root->AddComponent<SoundManager>();
        sound->musicSource() = music;
        sound->effectSource() = effects;
        sound->addBallClip() = "add_ball";
        sound->addCircleClip() = "add_ring";
        sound->mergeClip() = "merge";
        sound->incomeClip() = "income";
        sound->enabledButton() = on;
        sound->disabledButton() = withBothFaces ? off : nullptr;
        root->SetActive(true);
        return sound;
    }

    // Names in the order they were reported, so a comparison also checks sequence and repeats.
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : _services->analytics().Recorded())
            names.push_back(e.name);
        return names;
    }
    // Counts over the whole recording so far, whichever source played the clip. The looping music
    // is left out because it is not a one-shot call.
    int OneShots(const std::string& clip) const {
        int n = 0;
        for (const auto& call : AudioListener::recorder().calls())
            if (call.oneShot && call.clip == clip) ++n;
        return n;
    }

    Scene scene;
    AudioSource* music = nullptr;
    AudioSource* effects = nullptr;
    GameObject* on = nullptr;
    GameObject* off = nullptr;
    LocalPublisherServices* _services = nullptr;
};

TEST_F(SoundManagerTest, ReadsTheStoredChoiceOnCreation) {
    struct Case {
        const char* name;
        bool stored;
        int value;
        bool expectOn;
    };
    // Only a missing key and the value 1 read as on. The value 2 reads as off, so the rule is
    // "equal to one", not "anything but zero".
    const Case cases[] = {
        {"absent", false, 0, true},
        {"one", true, 1, true},
        {"zero", true, 0, false},
        {"two", true, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The absent case needs a store without the key, and no round may see the value of the one
        // before.
        StoredSettings::DeleteAll();
        if (c.stored) StoredSettings::SetInt(SoundManager::SoundKey, c.value);
        SoundManager* sound = Make();
        EXPECT_EQ(sound->isSoundEnabled(), c.expectOn);
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.expectOn ? 1.0f : 0.0f);
        EXPECT_EQ(on->activeSelf(), c.expectOn);
        EXPECT_EQ(off->activeSelf(), !c.expectOn);
        // The music starts either way; off is only the master volume.
        EXPECT_TRUE(music->isPlaying());
    }
}

TEST_F(SoundManagerTest, FlipsStoreTheChoiceAndReportIt) {
    StoredSettings::SetInt(SoundManager::SoundKey, 2); // reads as off
    SoundManager* sound = Make();
    sound->OpenSound();
    // The fallback of -1 is neither 0 nor 1, so a key that was never written cannot pass for a
    // stored choice.
    EXPECT_EQ(StoredSettings::GetInt(SoundManager::SoundKey, -1), 1);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);

    sound->CloseSound();
    EXPECT_EQ(StoredSettings::GetInt(SoundManager::SoundKey, -1), 0);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_TRUE(music->isPlaying()) << "the music keeps running at volume 0";

    sound->CloseSound(); // flipping to the present state still reports and stores
    // Three calls give three events: the second CloseSound() changes nothing on screen but is
    // reported like the first.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"sound_enabled", "sound_disabled", "sound_disabled"}));
    for (const auto& e : _services->analytics().Recorded()) {
        EXPECT_EQ(e.level, 1);
        EXPECT_TRUE(e.params.empty());
    }
}

TEST_F(SoundManagerTest, WithOneFaceMissingTheFlipStillStoresAndReports) {
    SoundManager* sound = Make(/*withBothFaces=*/false);
    // Remembered because the faces switch only as a pair: with one of them null, the other must
    // keep whatever state it had.
    const bool onBefore = on->activeSelf();
    sound->CloseSound();
    EXPECT_EQ(StoredSettings::GetInt(SoundManager::SoundKey, -1), 0);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"sound_disabled"});
    EXPECT_EQ(on->activeSelf(), onBefore);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
}

TEST_F(SoundManagerTest, AWipeOfTheStoredSettingsKeepsTheRunningChoiceAndTurnsTheNextStartOn) {
    SoundManager* sound = Make();
    sound->CloseSound();
    StoredSettings::DeleteAll();
    // The running manager answers from its own state, not from the store, so the wipe does not
    // reach it.
    EXPECT_FALSE(sound->isSoundEnabled());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);

    // A second manager reads the store anew, finds no key and starts with sound on.
    SoundManager* next = Make();
    EXPECT_TRUE(next->isSoundEnabled());
}

TEST_F(SoundManagerTest, EffectClipsPlayAsOneShotsOnTheEffectSource) {
    SoundManager* sound = Make();
    sound->PlayAddBallEffect();
    sound->PlayAddCircleEffect();
    sound->PlayMergeEffect();
    sound->PlayMergeEffect();
    EXPECT_EQ(OneShots("add_ball"), 1);
    EXPECT_EQ(OneShots("add_ring"), 1);
    EXPECT_EQ(OneShots("merge"), 2) << "effects overlap";
    // The recording can also hold the start of the music, hence the filter on one-shot calls
    // before the source is compared.
    for (const auto& call : AudioListener::recorder().calls()) {
        if (call.oneShot) {
            EXPECT_EQ(call.source, "Effects");
        }
    }
}

TEST_F(SoundManagerTest, EveryMergePlaysTheMergeClipWhileTheManagerRuns) {
    SoundManager* sound = Make();
    EventManager::OnBallMerged.Invoke(3);
    EXPECT_EQ(OneShots("merge"), 1);
    // Deactivating the manager takes its listener off the merge event, so the next merge leaves
    // the count at 1.
    sound->gameObject().SetActive(false);
    EventManager::OnBallMerged.Invoke(4);
    EXPECT_EQ(OneShots("merge"), 1);
    // The event outlives the scene objects; a listener left behind would still be called for a
    // manager that is no longer running.
    EXPECT_FALSE(EventManager::OnBallMerged.HasSubscribers());
}

TEST_F(SoundManagerTest, IncomeClipPlaysAtMostOncePerInterval) {
    SoundManager* sound = Make();
    sound->incomeClipInterval = 0.15f;
    sound->PlayIncomeEffect();
    sound->PlayIncomeEffect();
    // One frame is about 0.017 s, against an interval of 0.15 s, so the third call is dropped just
    // like the second one made in the same frame.
    scene.Tick(1.0 / 60); // well inside the interval
    sound->PlayIncomeEffect();
    EXPECT_EQ(OneShots("income"), 1);
    // Nine more frames make ten in all, about 0.167 s since the clip that played. Dropped calls do
    // not restart the interval.
    for (int i = 0; i < 9; ++i)
        scene.Tick(1.0 / 60); // 10 frames: past 0.15 s
    sound->PlayIncomeEffect();
    EXPECT_EQ(OneShots("income"), 2);
}

} // namespace
