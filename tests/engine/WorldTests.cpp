/*
 * Checks that engine state belongs to a world rather than to the process. A state is reached
 * through a world with Of, or through Get, which answers from the world that the innermost open
 * Scope made current. The last test carries this over to the engine's clock, scenes and event
 * listeners, with two threads raising one shared event object.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/HeldEvent.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"

using orbit::World;

namespace {

struct Counter {
    int value = 0;
};

// Records the order its states go in.
std::vector<std::string>* g_gone = nullptr;
struct First {
    ~First() { g_gone->push_back("first"); }
};
struct Second {
    ~Second() {
        g_gone->push_back("second");
        // The test opens no Scope, so this call relies on the dying world being current while its
        // states go. First was made earlier and therefore goes later, so it can still be reached
        // here.
        World::Get<First>(); // reaches a neighbour still there
    }
};

orbit::HeldEvent<int> Raised;

} // namespace

TEST(World, EachWorldHasItsOwnStateMadeOnFirstUse) {
    World a, b;
    a.Of<Counter>().value = 3;
    EXPECT_EQ(0, b.Of<Counter>().value);
    {
        World::Scope inB(b);
        World::Get<Counter>().value = 5;
        {
            World::Scope inA(a);
            EXPECT_EQ(3, World::Get<Counter>().value);
        }
        EXPECT_EQ(5, World::Get<Counter>().value); // scopes nest
    }
    EXPECT_EQ(3, a.Of<Counter>().value);
}

TEST(World, StatesGoInTheReverseOrderOfMakingWithTheirWorldCurrent) {
    std::vector<std::string> gone;
    g_gone = &gone;
    {
        World world;
        world.Of<First>();
        world.Of<Second>();
    }
    EXPECT_EQ((std::vector<std::string>{"second", "first"}), gone);
    g_gone = nullptr;
}

TEST(World, ABorrowedStateIsTheLendersAndTheRestIsItsOwn) {
    World game, side;
    game.Of<Counter>().value = 7;
    // 7 is set through game, 1 is added through side, and game then reads 8: one counter stands
    // behind both. Time was not lent, so side's own clock reads 0.
    side.Borrow<Counter>(game);
    side.Of<Counter>().value += 1;
    EXPECT_EQ(8, game.Of<Counter>().value);
    World::Scope inSide(side);
    EXPECT_EQ(0.0, orbit::Time::timeAsDouble());
}

TEST(World, TwoWorldsOnTwoThreadsShareNothing) {
    // Each thread plays a scene of its own with its own clock and listeners; neither sees the other.
    struct Seen {
        double time = 0;
        int heard = 0;
        int frames = 0;
        bool ownScene = false;
    };
    auto play = [](int frames, int raises, Seen& seen) {
        World world;
        World::Scope in(world);
        // The scale equals the frame count to drive the two clocks far apart: 600 frames at scale
        // 600 make 6000 s, and 900 at scale 900 make 13500 s. A shared scale would spoil both
        // totals.
        orbit::Time::SetTimeScale(static_cast<float>(frames));
        orbit::Scene scene;
        Raised.AddListener([&seen](int n) { seen.heard += n; });
        for (int i = 0; i < frames; ++i) {
            scene.Tick(1.0 / 60);
            if (i < raises) Raised.Invoke(1);
            std::this_thread::yield();
        }
        seen.time = orbit::Time::timeAsDouble();
        seen.frames = orbit::Time::frameCount();
        seen.ownScene = orbit::Scene::Current() == &scene;
    };
    Seen one, two;
    std::thread a(play, 600, 10, std::ref(one));
    std::thread b(play, 900, 500, std::ref(two));
    a.join();
    b.join();
    EXPECT_EQ(600, one.frames);
    EXPECT_EQ(900, two.frames);
    EXPECT_NEAR(600.0 * 600 / 60, one.time, 1e-6);
    EXPECT_NEAR(900.0 * 900 / 60, two.time, 1e-6);
    EXPECT_EQ(10, one.heard);
    EXPECT_EQ(500, two.heard);
    EXPECT_TRUE(one.ownScene);
    EXPECT_TRUE(two.ownScene);
    EXPECT_FALSE(Raised.HasSubscribers()); // the test's own world heard of neither
}
