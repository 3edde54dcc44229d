/*
 * Checks how vibration requests follow the stored on/off choice, and how the two-pulse power-off
 * plays out over time. Requests land in a Haptics object owned by the fixture, where the tests
 * read them back in order. The choice goes through StoredSettings, so building a second manager
 * stands for the next start of the game. The timing tests tick the scene by hand and measure the
 * gap on the unscaled clock.
 */
#include "game/services/HapticManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "content/services/LocalPublisherServices.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/core/PublisherServices.h"
#include "platform/Haptics.h"
#include "platform/StoredSettings.h"
#include "tests/support/FreshWorld.h"

using namespace orbit;
using orbit::platform::HapticKind;
using orbit::platform::Haptics;
using orbit::platform::StoredSettings;

namespace {

// One step of the hand-driven clock, and also the tolerance of the gap checks, since a pulse can
// only come on a tick.
constexpr double kFrame = 1.0 / 60;

class HapticManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fresh state before and after each test, as the haptics, the services and the stored
        // settings are reached through statics that outlive a single test.
        UseFreshWorld();
        HapticManager::UseHaptics(&haptics);
        auto services = std::make_unique<LocalPublisherServices>();
        // Taken before the move: PublisherServices owns the object from there on, and this pointer
        // only borrows it.
        _services = services.get();
        PublisherServices::Use(std::move(services));
        _services->BeginSession(1); // as the game's start does: its own event is not what these tests read
        _services->analytics().ClearRecorded();
    }
    void TearDown() override { UseFreshWorld(); }

    // Builds the manager under an inactive root, so that it becomes active only once its faces are
    // set. Each call makes new faces and points `on` and `off` at them, so the two refer to the
    // latest manager.
    HapticManager* Make(bool withBothFaces = true) {
        GameObject* root = scene.CreateGameObject("HapticManager");
        root->SetActive(false);
        on = scene.CreateGameObject("HapticOn", root);
        off = scene.CreateGameObject("HapticOff", root);
        auto* haptic = root->AddComponent<HapticManager>();
        haptic->enabledButton() = on;
        // The "off" object exists either way; without both faces the manager is simply not told of
        // it.
        haptic->disabledButton() = withBothFaces ? off : nullptr;
        root->SetActive(true);
        return haptic;
    }

    std::vector<HapticKind> Kinds() const {
        std::vector<HapticKind> kinds;
        for (const auto& r : haptics.Requests())
            kinds.push_back(r.kind);
        return kinds;
    }

    Scene scene;
    Haptics haptics;
    GameObject* on = nullptr;
    GameObject* off = nullptr;
    LocalPublisherServices* _services = nullptr;
};

TEST_F(HapticManagerTest, ReadsTheStoredChoiceAndShowsItsFace) {
    struct Case {
        bool stored;
        int value;
        bool expectOn;
    };
    // Nothing stored reads as on, and of the stored values only 1 does: 2 counts as off, just like
    // 0.
    for (const Case& c :
         {Case{false, 0, true}, Case{true, 1, true}, Case{true, 0, false}, Case{true, 2, false}}) {
        SCOPED_TRACE(c.value);
        // Wipes the value of the case before, which the next Make() would otherwise read.
        StoredSettings::DeleteAll();
        if (c.stored) StoredSettings::SetInt(HapticManager::HapticKey, c.value);
        HapticManager* haptic = Make();
        EXPECT_EQ(haptic->isHapticEnabled(), c.expectOn);
        EXPECT_EQ(on->activeSelf(), c.expectOn);
        EXPECT_EQ(off->activeSelf(), !c.expectOn);
    }
}

TEST_F(HapticManagerTest, EachPlayRequestsItsKindOnlyWhileVibrationIsOn) {
    struct Case {
        void (HapticManager::*play)();
        HapticKind kind;
    };
    const Case cases[] = {
        {&HapticManager::PlayLight, HapticKind::LightImpact},
        {&HapticManager::PlayActionMaded, HapticKind::MediumImpact},
        {&HapticManager::PlayHeavy, HapticKind::HeavyImpact},
        {&HapticManager::PlaySuccess, HapticKind::Success},
        {&HapticManager::PlayFailure, HapticKind::Failure},
        {&HapticManager::PlayWarning, HapticKind::Warning},
    };
    HapticManager* haptic = Make();
    for (const Case& c : cases) {
        // Cleared before each play, so that entry 0 is the request of this play.
        haptics.ClearRequests();
        (haptic->*c.play)();
        ASSERT_EQ(haptics.Requests().size(), 1u);
        EXPECT_EQ(haptics.Requests()[0].kind, c.kind);
        EXPECT_FALSE(haptics.Requests()[0].fallbackToVibration);
    }
    haptic->CloseHaptic();
    haptics.ClearRequests();
    for (const Case& c : cases)
        (haptic->*c.play)();
    // Not in the table because it asks for two pulses; while off it must not even send the first.
    haptic->PlayPowerOff();
    EXPECT_TRUE(haptics.Requests().empty());
}

TEST_F(HapticManagerTest, FlipsStoreTheChoiceAndReportIt) {
    HapticManager* haptic = Make(/*withBothFaces=*/false);
    haptic->CloseHaptic();
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(StoredSettings::GetInt(HapticManager::HapticKey, -1), 0);
    EXPECT_TRUE(on->activeSelf()) << "one face missing: no face changes";
    haptic->OpenHaptic();
    // The second call changes nothing but is still reported: the events follow the calls, not the
    // changes, which gives two "haptic_enabled" below.
    haptic->OpenHaptic();
    EXPECT_EQ(StoredSettings::GetInt(HapticManager::HapticKey, -1), 1);
    std::vector<std::string> names;
    for (const auto& e : _services->analytics().Recorded())
        names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"haptic_disabled", "haptic_enabled", "haptic_enabled"}));

    // A wipe of the stored settings: the running choice stays, the next start reads on.
    haptic->CloseHaptic();
    StoredSettings::DeleteAll();
    // The manager goes by its own copy, while a new one finds no key and falls back to on.
    EXPECT_FALSE(haptic->isHapticEnabled());
    EXPECT_TRUE(Make()->isHapticEnabled());
}

// Ticks until the recorded requests reach `count`; returns the real seconds that took.
double TicksUntil(Scene& scene, const Haptics& haptics, std::size_t count) {
    // Unscaled, because a caller may have slowed the time scale. The cap of 600 frames, 10 s, ends
    // the loop if the request never comes; the gap is then far too long and the caller's check
    // fails.
    const double start = Time::unscaledTimeAsDouble();
    for (int i = 0; i < 600 && haptics.Requests().size() < count; ++i)
        scene.Tick(kFrame);
    return Time::unscaledTimeAsDouble() - start;
}

TEST_F(HapticManagerTest, PowerOffIsAFailureThenAWarningInRealTime) {
    HapticManager* haptic = Make();
    Time::SetTimeScale(0.25f); // the gap ignores the time scale
    haptic->PlayPowerOff();
    // The first pulse is sent inside the call, before any tick.
    EXPECT_EQ(Kinds(), std::vector<HapticKind>{HapticKind::Failure});
    // Vibration switched off in the gap still gets the second pulse.
    haptic->CloseHaptic();
    const double gap = TicksUntil(scene, haptics, 2);
    EXPECT_EQ(Kinds(), (std::vector<HapticKind>{HapticKind::Failure, HapticKind::Warning}));
    EXPECT_NEAR(gap, HapticManager::kPowerOffGapSeconds, kFrame + 1e-6);
}

TEST_F(HapticManagerTest, ASecondPowerOffReplacesTheRunningPair) {
    HapticManager* haptic = Make();
    haptic->PlayPowerOff();
    for (int i = 0; i < 12; ++i)
        scene.Tick(kFrame); // 0.2 s
    haptic->PlayPowerOff();
    // Measured from the second call. A warning left over from the first pair would arrive 0.2 s
    // early and make this gap too short.
    const double gap = TicksUntil(scene, haptics, 3);
    EXPECT_EQ(Kinds(),
              (std::vector<HapticKind>{HapticKind::Failure, HapticKind::Failure, HapticKind::Warning}));
    EXPECT_NEAR(gap, HapticManager::kPowerOffGapSeconds, kFrame + 1e-6);
    // One more second, time enough for a stray fourth request to show up.
    for (int i = 0; i < 60; ++i)
        scene.Tick(kFrame);
    EXPECT_EQ(haptics.Requests().size(), 3u) << "the first pair's warning never comes";
}

} // namespace
