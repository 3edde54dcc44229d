/*
 * Drives the effect components through a real scene, one sixtieth of a second per frame, and
 * checks the state they report back: play times, trigger times, trail points and recorded sound
 * calls. Time moves only when Frames ticks the scene, so the expected values follow from frame
 * counts, 30 frames being half a second. Audio calls land in the recorder of the fixture's own
 * world unless a test installs a backend, which then receives them instead.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/effects/Animator.h"
#include "engine/effects/AudioListener.h"
#include "engine/effects/AudioSource.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/TrailRenderer.h"
#include "support/FreshEngineWorld.h"

using namespace orbit;

namespace {

class EffectsTest : public ::testing::Test {
protected:
    EffectsTest() {
        // This runs in the constructor's body, after the world and scene members are built, so it
        // switches recording on for the fresh world. The world is declared before the scene and so
        // is destroyed after it.
        AudioRecorder::SetRecording(true); // a real run records nothing
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Tick(1.0 / 60.0);
    }
    FreshEngineWorld world;
    Scene scene;
};

} // namespace

TEST_F(EffectsTest, ParticlePlayRestartsFromZeroWithItsChildrenAndAOneShotEnds) {
    GameObject* root = scene.CreateGameObject("effect");
    GameObject* child = scene.CreateGameObject("sparks", root);
    auto* main = root->AddComponent<ParticleSystem>();
    auto* sparks = child->AddComponent<ParticleSystem>();
    // AddComponent has already started both systems by now, as the play-on-awake test below shows.
    // That is why the play count is later compared with a value taken just before Play and not
    // with a fixed number.
    main->playOnAwake = sparks->playOnAwake = false;
    main->duration = 1.0f;
    sparks->duration = 0.25f;
    sparks->looping = true;
    main->Play();
    Frames(30);
    EXPECT_NEAR(main->time(), 0.5f, 1e-3f);
    EXPECT_NEAR(sparks->time(), 0.0f, 1e-3f); // 30 frames = two whole loops
    main->Stop(true);
    main->Clear(true);
    const int plays = main->playCount();
    main->Play(true);
    EXPECT_EQ(main->time(), 0.0f);
    EXPECT_EQ(main->playCount(), plays + 1);
    // 61 frames are about 1.017 s, just past main's 1 s duration, so main stops emitting by
    // itself. The looping child plays on until a Stop that includes children reaches it.
    Frames(61);
    EXPECT_FALSE(main->isPlaying());
    EXPECT_TRUE(main->isAlive()); // its last particles fade over their lifetime
    EXPECT_TRUE(sparks->isPlaying());
    main->Stop(false);
    EXPECT_TRUE(sparks->isPlaying());
    main->Stop(true);
    EXPECT_FALSE(sparks->isPlaying());
    Frames(60);
    EXPECT_FALSE(main->isAlive());
}

TEST_F(EffectsTest, ParticlePlaysOnAwakeEachTimeItIsEnabled) {
    GameObject* go = scene.CreateGameObject("burst");
    auto* p = go->AddComponent<ParticleSystem>();
    EXPECT_TRUE(p->isPlaying());
    Frames(10);
    go->SetActive(false);
    EXPECT_FALSE(p->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(p->time(), 0.0f);
}

TEST_F(EffectsTest, AnimatorRemembersTheLastTriggerAndWhenItFired) {
    GameObject* go = scene.CreateGameObject("pedal");
    auto* a = go->AddComponent<Animator>();
    EXPECT_LT(a->clipTime(), 0.0f);
    Frames(30);
    a->SetTrigger("Press");
    EXPECT_EQ(a->lastTrigger(), "Press");
    EXPECT_NEAR(a->lastTriggerTime(), 0.5f, 1e-4f);
    // The trigger fired at 0.5 s, and 15 frames later the clip stands at 0.25 s. Another 30 frames
    // bring it to 0.75 s, past the clip's end, and a negative clip time means that nothing is
    // playing.
    Frames(15);
    EXPECT_NEAR(a->clipTime(), 0.25f, 1e-3f);
    Frames(30);
    EXPECT_LT(a->clipTime(), 0.0f); // the clip is over
    a->SetTrigger("Press");
    a->ResetTrigger("Other");
    EXPECT_EQ(a->lastTrigger(), "Press");
    // Resetting takes effect only for the name that was last set: "Other" left the trigger alone,
    // while "Press" ends its clip. The count of triggers fired stays at 2.
    a->ResetTrigger("Press");
    EXPECT_LT(a->clipTime(), 0.0f);
    EXPECT_EQ(a->triggerCount(), 2);
}

TEST_F(EffectsTest, TrailRecordsABoundedRecentPathAndClearsWhenDisabled) {
    GameObject* go = scene.CreateGameObject("ball");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 10.0f;
    // The x position equals the frame index, so a point's x tells when it was recorded. After
    // kMaxPoints + 20 frames, indexes 0 to 19 have been pushed out, leaving 20 at the front and
    // kMaxPoints + 19 at the back.
    for (int i = 0; i < TrailRenderer::kMaxPoints + 20; ++i) {
        go->transform().SetPosition({static_cast<float>(i), 0, 0});
        Frames(1);
    }
    ASSERT_EQ(trail->pointCount(), TrailRenderer::kMaxPoints);
    EXPECT_EQ(trail->point(0).position.x, 20.0f); // the oldest were dropped
    EXPECT_EQ(trail->point(TrailRenderer::kMaxPoints - 1).position.x, TrailRenderer::kMaxPoints + 19.0f);
    trail->time = 0.1f;
    Frames(1);
    // 0.1 s spans 6 frames, and the bound of 8 leaves room for points at the edges.
    EXPECT_LE(trail->pointCount(), 8); // only the last 0.1 s stays
    trail->SetEnabled(false);
    EXPECT_EQ(trail->pointCount(), 0);
    trail->emitting = false;
    trail->SetEnabled(true);
    Frames(5);
    EXPECT_EQ(trail->pointCount(), 0);
}

TEST_F(EffectsTest, AudioGoesToTheRecorderUntilABackendIsInstalled) {
    GameObject* go = scene.CreateGameObject("music");
    auto* src = go->AddComponent<AudioSource>();
    src->clip = "theme";
    src->loop = true;
    src->volume = 0.5f;
    src->Play();
    src->PlayOneShot("merge", 0.5f);
    EXPECT_TRUE(src->isPlaying());
    go->SetActive(false); // a source stops with its object
    EXPECT_FALSE(src->isPlaying());
    const auto& calls = AudioListener::recorder().calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].clip, "theme");
    EXPECT_TRUE(calls[0].loop);
    EXPECT_TRUE(calls[1].oneShot);
    // The one-shot's own 0.5 is multiplied by the source's volume of 0.5, giving 0.25.
    EXPECT_FLOAT_EQ(calls[1].volume, 0.25f);
    EXPECT_EQ(calls[2].kind, AudioRecorder::Call::Kind::Stop);

    struct Backend : AudioBackend {
        int plays = 0;
        // -1 lies outside the volume range, so reading 1 later proves that the clamped value of
        // 1.7 was passed on.
        float master = -1;
        bool paused = false;
        void PlayClip(const AudioSource&, const std::string&, float, bool, bool) override { ++plays; }
        void StopClip(const AudioSource&) override {}
        void SetMasterVolume(float v) override { master = v; }
        void SetPaused(bool p) override { paused = p; }
    } backend;
    AudioListener::SetBackend(&backend);
    AudioListener::SetVolume(1.7f);
    AudioListener::SetPause(true);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_EQ(backend.master, 1.0f);
    EXPECT_TRUE(backend.paused);
    src->PlayOneShot("tap");
    EXPECT_EQ(backend.plays, 1);
    EXPECT_EQ(AudioListener::recorder().calls().size(), 3u);
    // The backend is a local of this test, while the fixture's scene and its audio source live on
    // after the body, so it has to be taken out before it goes.
    AudioListener::SetBackend(nullptr);
}

TEST_F(EffectsTest, TheRecorderKeepsNothingWhileRecordingIsOff) {
    auto* src = scene.CreateGameObject("sfx")->AddComponent<AudioSource>();
    AudioRecorder::SetRecording(false); // as in a real run
    for (std::size_t i = 0; i < 2 * AudioRecorder::kCapacity; ++i)
        src->PlayOneShot("tap");
    EXPECT_TRUE(AudioListener::recorder().calls().empty());
    AudioRecorder::SetRecording(true);
    for (std::size_t i = 0; i < 2 * AudioRecorder::kCapacity; ++i)
        src->PlayOneShot("tap");
    EXPECT_EQ(AudioListener::recorder().calls().size(), AudioRecorder::kCapacity);
}

TEST_F(EffectsTest, AShortClipCountsAsPlayingForItsLength) {
    GameObject* go = scene.CreateGameObject("sfx");
    auto* src = go->AddComponent<AudioSource>();
    src->clip = "coin";
    src->clipLength = 0.5f;
    src->Play();
    // 20 frames are 0.33 s, inside the 0.5 s clip; 40 are 0.67 s, beyond it.
    Frames(20);
    EXPECT_TRUE(src->isPlaying());
    Frames(20);
    EXPECT_FALSE(src->isPlaying());
}
