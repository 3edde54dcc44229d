/*
 * Checks that ObjectPool hands returned copies out again as if newly built, and that it copes with
 * copies destroyed behind its back. The tests call the static Spawn and Return and read the counts
 * from the pool system of the fixture's scene. Delayed returns, tweens and deferred destruction
 * advance only through Frames, which ticks the scene in steps of 1/60 s. The prefab holds a
 * position, a scale and an inactive child that a used copy may have lost.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ObjectPool.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"

using namespace orbit;

namespace {

// Awake runs once in a component's life, so its count tells a reused copy from a newly built one,
// while the other two follow its trips in and out of the pool.
class Counter : public Component {
public:
    int awakes = 0, enables = 0, disables = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

class ObjectPoolTest : public ::testing::Test {
protected:
    // Time is static and one test changes its scale, so it is reset on both sides of a test.
    ObjectPoolTest() { Time::Reset(); }
    ~ObjectPoolTest() override { Time::Reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Tick(1.0 / 60.0);
    }
    ObjectPool& pool() { return scene.GetSystem<ObjectPool>(); }

    Scene scene;
    // The offset root, the shrunken label and the inactive glow differ from plain defaults, so a
    // reset to defaults instead of to the template would show.
    Prefab text{"IncomeText", [](GameObject& root) {
                    root.AddComponent<Counter>();
                    root.transform().SetLocalPosition({0, 1, 0});
                    GameObject* label = root.scene().CreateGameObject("label", &root);
                    label->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
                    GameObject* glow = root.scene().CreateGameObject("glow", &root);
                    glow->SetActive(false);
                }};
    Prefab other{"Other", [](GameObject&) {}};
};

} // namespace

TEST_F(ObjectPoolTest, AReturnedCopyIsReusedAndWokenOnlyOnce) {
    GameObject* first = ObjectPool::Spawn(text);
    ObjectPool::Return(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(pool().pooledCount(text), 1);
    EXPECT_NE(ObjectPool::Spawn(other), first); // another template's copies are separate
    GameObject* second = ObjectPool::Spawn(text);
    EXPECT_EQ(second, first);
    EXPECT_TRUE(second->activeInHierarchy());
    Counter* counter = second->GetComponent<Counter>();
    EXPECT_EQ(counter->awakes, 1);
    // Enabled by the first spawn and again by the reuse, with the one disable from the return in
    // between.
    EXPECT_EQ(counter->enables, 2);
    EXPECT_EQ(counter->disables, 1);
    EXPECT_NE(ObjectPool::Spawn(text), first); // none left in the pool: a new copy
    // Out of the pool are the copy of the other template, the reused first copy and the new one.
    EXPECT_EQ(pool().spawnedCount(), 3);
}

TEST_F(ObjectPoolTest, AReusedCopyStartsClean) {
    GameObject* ringA = scene.CreateGameObject("ringA");
    GameObject* ringB = scene.CreateGameObject("ringB");
    ringB->transform().SetPosition({5, 0, 0});
    GameObject* copy = ObjectPool::Spawn(text, &ringA->transform());
    Transform* label = copy->transform().Find("label");
    Transform* glow = copy->transform().Find("glow");
    bool completed = false;
    // Half a second is 30 frames, so after the 10 frames below both tweens are still under way
    // when the copy is returned.
    Tweens::Scale(*label, 2.0f, 0.5f).OnComplete([&] { completed = true; });
    Tweens::MoveLocal(copy->transform(), {0, 3, 0}, 0.5f);
    // Switching off the component and switching on the glow child are changes that the next spawn
    // has to undo.
    copy->GetComponent<Counter>()->SetEnabled(false);
    glow->gameObject().SetActive(true);
    Frames(10);
    ObjectPool::Return(copy);

    GameObject* again = ObjectPool::Spawn(text, &ringB->transform());
    ASSERT_EQ(again, copy);
    EXPECT_EQ(again->transform().parent(), &ringB->transform());
    EXPECT_EQ(again->transform().localPosition(), (Vector3{0, 1, 0}));
    // The template's local (0, 1, 0) under ringB at (5, 0, 0).
    EXPECT_EQ(again->transform().position(), (Vector3{5, 1, 0}));
    EXPECT_EQ(label->localScale(), (Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_FALSE(glow->gameObject().activeSelf());
    EXPECT_TRUE(again->GetComponent<Counter>()->enabled());
    EXPECT_FALSE(Tweens::IsTweening(*label));
    // Sixty frames go well past the end of the 30-frame tweens: one that was still alive would
    // have moved the label to scale 2 and set completed.
    Frames(60);
    EXPECT_FALSE(completed);
    EXPECT_EQ(label->localScale(), (Vector3{0.5f, 0.5f, 0.5f}));
}

TEST_F(ObjectPoolTest, AReturnedCopyIsParkedAwayFromItsParent) {
    GameObject* ring = scene.CreateGameObject("ring");
    GameObject* copy = ObjectPool::Spawn(text, &ring->transform());
    ObjectPool::Return(copy);
    EXPECT_EQ(copy->transform().parent(), nullptr);
    // The search includes inactive objects, so an empty result means the copy has left the ring
    // and is not merely hidden in it.
    EXPECT_TRUE(ring->GetComponentsInChildren<Counter>(true).empty());
    // Destroying an object takes its children along, so a copy parked under the ring would be lost
    // here.
    Object::Destroy(ring);
    Frames(1);
    EXPECT_EQ(ObjectPool::Spawn(text), copy); // survived its old parent
}

TEST_F(ObjectPoolTest, DelayedReturnsCountScaledTimeAndSkipARespawnedCopy) {
    GameObject* copy = ObjectPool::Spawn(text);
    ObjectPool::Return(copy, 1.0f);
    Time::SetTimeScale(0.5f);
    // At half speed 60 frames are only 0.5 s of game time; the one-second delay is over after 120.
    Frames(60);
    EXPECT_TRUE(copy->activeSelf());
    Frames(60);
    EXPECT_FALSE(copy->activeSelf());

    // A return asked for a copy that came back and went out again meanwhile does not yank it.
    Time::SetTimeScale(1.0f);
    ASSERT_EQ(ObjectPool::Spawn(text), copy);
    // The delayed return belongs to this trip out of the pool, which the immediate return below
    // ends. The 90 frames after the next spawn are 1.5 s, past the old due time, and the copy must
    // still be active.
    ObjectPool::Return(copy, 1.0f);
    ObjectPool::Return(copy);
    ASSERT_EQ(ObjectPool::Spawn(text), copy);
    Frames(90);
    EXPECT_TRUE(copy->activeSelf());
}

TEST_F(ObjectPoolTest, CopiesDestroyedByOthersAreForgotten) {
    GameObject* ring = scene.CreateGameObject("ring");
    GameObject* spawned = ObjectPool::Spawn(text, &ring->transform());
    ObjectPool::Return(spawned, 0.5f);
    // Takes the spawned copy with it at the end of the next frame, long before its return falls
    // due after 30 frames.
    Object::Destroy(ring);
    Frames(60); // the delayed return meets nothing
    GameObject* pooled = ObjectPool::Spawn(text);
    ObjectPool::Return(pooled);
    // This copy dies while it lies in the pool, so it must drop out of the pooled count and not be
    // handed out again.
    Object::Destroy(pooled);
    Frames(1);
    EXPECT_EQ(pool().pooledCount(text), 0);
    EXPECT_EQ(pool().spawnedCount(), 0);
    GameObject* fresh = ObjectPool::Spawn(text);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->activeInHierarchy());
    // The fresh copy takes a forgotten copy's record: it returns and is reused like any other.
    ObjectPool::Return(fresh);
    EXPECT_EQ(pool().pooledCount(text), 1);
    EXPECT_EQ(ObjectPool::Spawn(text), fresh);
}

TEST_F(ObjectPoolTest, ASceneLoadForgetsTheUnloadedCopies) {
    scene.SetBuildList({{"Game", [](Scene&) {}}});
    scene.LoadScene(0);
    GameObject* keeperParent = scene.CreateGameObject("keeper");
    scene.DontDestroyOnLoad(keeperParent);
    GameObject* kept = ObjectPool::Spawn(text, &keeperParent->transform());
    // This copy is parked without a parent and has no protection from the load, unlike the one
    // under the keeper.
    ObjectPool::Return(ObjectPool::Spawn(text));
    scene.LoadScene(0);
    EXPECT_EQ(pool().pooledCount(text), 0);
    ObjectPool::Return(kept); // still known: parked, not destroyed
    EXPECT_EQ(pool().pooledCount(text), 1);
}

TEST_F(ObjectPoolTest, ReturningAnObjectThePoolDidNotMakeDestroysIt) {
    LogCapture capture;
    GameObject* stranger = scene.CreateGameObject("stranger");
    // A Ref reads empty once its object is gone, where the raw pointer would dangle.
    Ref<GameObject> ref(stranger);
    ObjectPool::Return(stranger);
    EXPECT_TRUE(capture.Contains("was not spawned by the pool"));
    Frames(1);
    EXPECT_FALSE(ref);
}
