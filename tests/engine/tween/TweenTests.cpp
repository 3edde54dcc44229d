/*
 * Runs tweens inside a live scene and checks where their targets stand after a known number of
 * frames. A tween is made through Tweens, configured by chained calls on its handle, and then
 * advanced by the scene's tick, with completion callbacks coming after the components' updates.
 * The tests cover timing, looping, rotation modes and paths, then what ends a tween early: a kill,
 * a completed kill, a destroyed target or a scene load. Expected values are worked out from linear
 * easing where a midpoint is checked, and compared exactly where a tween has landed.
 */
#include <gtest/gtest.h>

#include "support/VectorExpect.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"

using namespace orbit;

namespace {

constexpr double kDt = 1.0 / 60.0;

class TweenTest : public ::testing::Test {
protected:
    // Several tests change the time scale, and this fixture has no world of its own, so the clock
    // is reset on both sides of a test to keep a scale of 0 or 2 from reaching the next one.
    TweenTest() { Time::Reset(); }
    ~TweenTest() override { Time::Reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Tick(kDt);
    }
    GameObject* Make(const char* name, GameObject* parent = nullptr) {
        return scene.CreateGameObject(name, parent);
    }

    Scene scene;
};

class Recorder : public Component {
public:
    std::vector<std::string>* log = nullptr;
    // The log is used without a check, so a test has to set it before the first frame that updates
    // this component.
    void Update() override { log->push_back("update"); }
};

} // namespace

TEST_F(TweenTest, MoveKindsReachTheirEndExactlyAfterTheDurationAndNotBefore) {
    // The lambdas capture nothing, which lets them convert to the plain function pointers held
    // here. One table row pairs the call that starts a tween with the property it should change
    // and the value it should leave there.
    struct Case {
        const char* name;
        Tween (*start)(Transform&);
        Vector3 (*read)(Transform&);
        Vector3 expected;
    };
    const Case cases[] = {
        {"Move",
         [](Transform& t) {
             return Tweens::Move(t, {3, -2, 7}, 0.5f);
         },
         [](Transform& t) { return t.position(); },
         {3, -2, 7}},
        {"MoveLocal",
         [](Transform& t) {
             return Tweens::MoveLocal(t, {3, -2, 7}, 0.5f);
         },
         [](Transform& t) { return t.localPosition(); },
         {3, -2, 7}},
        {"MoveX",
         [](Transform& t) { return Tweens::MoveX(t, 4, 0.5f); },
         [](Transform& t) { return t.position(); },
         {4, 10, 1}},
        {"MoveY",
         [](Transform& t) { return Tweens::MoveY(t, 4, 0.5f); },
         [](Transform& t) { return t.position(); },
         {10, 4, 1}},
        {"MoveZ",
         [](Transform& t) { return Tweens::MoveZ(t, 4, 0.5f); },
         [](Transform& t) { return t.position(); },
         {10, 10, 4}},
        {"MoveLocalY",
         [](Transform& t) { return Tweens::MoveLocalY(t, 4, 0.5f); },
         [](Transform& t) { return t.localPosition(); },
         {0, 4, 0}},
        {"Scale",
         [](Transform& t) { return Tweens::Scale(t, 2.5f, 0.5f); },
         [](Transform& t) { return t.localScale(); },
         {2.5f, 2.5f, 2.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = Make("parent");
        // The offset parent makes world and local results differ. The child sits at world (10, 10,
        // 1), so MoveX to 4 must leave (4, 10, 1), while MoveLocalY to 4 leaves local (0, 4, 0).
        parent->transform().SetPosition({10, 10, 1});
        GameObject* go = Make("mover", parent);
        Tween tween = c.start(go->transform()).SetEase(Ease::Linear);
        // 29 frames are 0.483 s of the 0.5 s duration, so the tween must still be running; the
        // thirtieth frame has to end it on the exact value.
        Frames(29);
        EXPECT_TRUE(tween.IsActive());
        EXPECT_NE(c.read(go->transform()), c.expected);
        Frames(1);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(c.read(go->transform()), c.expected);
        // Destroying the parent takes the child with it, and the extra frame lets the sweep happen
        // before the next case builds its own pair.
        Object::Destroy(parent);
        Frames(1);
    }
}

TEST_F(TweenTest, StartValueIsReadOnTheFirstUpdateAfterTheDelayNotAtCreation) {
    GameObject* go = Make("a");
    Tween tween = Tweens::MoveX(go->transform(), 10, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    go->transform().SetPosition({4, 0, 0});
    Frames(15);
    go->transform().SetPosition({6, 0, 0}); // still in the delay: this is the start
    Frames(15);
    EXPECT_NEAR(go->transform().position().x, 6.0f, 1e-3f);
    // From 6 to 10, half way is 8. A start read at creation would give 5 here, and one read after
    // the first move to 4 would give 7. The percentage is 0.5 because the delay is not counted in
    // it.
    Frames(30); // half way through
    EXPECT_NEAR(go->transform().position().x, 8.0f, 1e-2f);
    EXPECT_NEAR(tween.ElapsedPercentage(), 0.5f, 1e-2f);
    Frames(30);
    EXPECT_EQ(go->transform().position().x, 10.0f);
}

TEST_F(TweenTest, ScaledTweensFollowTheTimeScaleRealTimeOnesDoNot) {
    GameObject* a = Make("scaled");
    GameObject* b = Make("real");
    Tweens::MoveX(a->transform(), 1, 1.0f).SetEase(Ease::Linear);
    Tweens::MoveX(b->transform(), 1, 1.0f).SetEase(Ease::Linear).SetRealTime();
    Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(a->transform().position().x, 0.0f);
    EXPECT_NEAR(b->transform().position().x, 0.5f, 1e-3f);
    // At double speed 30 frames supply the full second that the scaled tween still needs, since it
    // gained nothing while the scale was 0.
    Time::SetTimeScale(2.0f);
    Frames(30);
    EXPECT_EQ(a->transform().position().x, 1.0f);
}

TEST_F(TweenTest, CallbacksRunAfterUpdatesInCompletionThenCreationOrder) {
    std::vector<std::string> log;
    GameObject* go = Make("a");
    go->AddComponent<Recorder>()->log = &log;
    Tweens::Value(0, 1, 0.5f, nullptr).OnComplete([&] { log.push_back("first"); });
    Tweens::Value(0, 1, 0.25f, nullptr).OnComplete([&] { log.push_back("short"); });
    Tweens::Value(0, 1, 0.5f, nullptr).OnComplete([&] { log.push_back("third"); });
    // "short" ends on frame 15 and is logged there, although it was created second. On frame 30
    // the component updates first, then the two remaining tweens report in the order they were
    // made, which gives the last three entries.
    Frames(30);
    std::vector<std::string> tail(log.end() - 3, log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"update", "first", "third"}));
    EXPECT_NE(std::find(log.begin(), log.end(), "short"), log.end());
    EXPECT_LT(std::find(log.begin(), log.end(), "short") - log.begin(), static_cast<long>(log.size()) - 3);
}

TEST_F(TweenTest, TweensMadeInACallbackFirstAdvanceNextFrame) {
    GameObject* go = Make("a");
    Tween second;
    Tweens::Value(0, 1, 0.0f, nullptr).OnComplete([&] {
        second = Tweens::MoveX(go->transform(), 1, 1.0f).SetEase(Ease::Linear);
    });
    // The zero-length tween ends in this frame and its callback creates the move. If the new tween
    // advanced in the same pass, it would already have left 0; its first step of 1/60 belongs to
    // the next frame.
    Frames(1);
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(go->transform().position().x, 0.0f);
    Frames(1);
    EXPECT_NEAR(go->transform().position().x, 1.0f / 60.0f, 1e-5f);
}

TEST_F(TweenTest, ZeroDurationJumpsOnItsFirstUpdate) {
    GameObject* go = Make("a");
    bool done = false;
    Tweens::RotateLocal(go->transform(), {0, 180, 0}, 0.0f).OnComplete([&] { done = true; });
    // With the scale at 0 the frame adds no scaled time, so this also shows that a zero duration
    // needs no time to pass in order to finish.
    Time::SetTimeScale(0.0f);
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(go->transform().localEulerAngles().y, 180.0f);
}

TEST_F(TweenTest, DestroyedTargetDiesQuietly) {
    GameObject* go = Make("a");
    bool completed = false;
    Tween tween = Tweens::Move(go->transform(), {1, 1, 1}, 0.5f).OnComplete([&] { completed = true; });
    Frames(5);
    Object::Destroy(go); // swept at the end of this frame; the tween must not touch it
    // 60 frames run well past the 0.5 s duration, so a tween that had survived its target would
    // have completed and set the flag.
    Frames(60);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ADeadHandleNeverReachesTheTweenThatReusesItsSlot) {
    GameObject* go = Make("a");
    Tween old = Tweens::MoveX(go->transform(), 5, 0.1f);
    // 10 frames outlast the 0.1 s tween, so its record is free again before the next one is made.
    Frames(10);
    EXPECT_FALSE(old.IsActive());
    Tween fresh = Tweens::MoveX(go->transform(), 9, 1.0f);
    // These calls go through the dead handle and must change nothing. Had they reached the new
    // tween, it would be killed, paused or endless instead of landing on 9 after its 60 frames.
    old.Kill();
    old.Pause();
    old.SetLoops(-1);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_FALSE(old.IsActive());
    EXPECT_EQ(old.ElapsedPercentage(), 0.0f);
    Frames(60);
    EXPECT_EQ(go->transform().position().x, 9.0f);

    // A default-made handle refers to no tween; killing it does nothing and it reads as inactive.
    Tween empty;
    empty.Kill();
    EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenTest, AHandleFromAnEarlierSceneIsDead) {
    Tween kept;
    {
        Scene other;
        // While the inner scene lives, new tweens belong to it, and they end with it.
        kept = Tweens::Value(0, 1, 5.0f, nullptr);
        EXPECT_TRUE(kept.IsActive());
    }
    // This puts a live tween into the surviving scene, so that a handle which looked no further
    // than a slot number could mistake it for its own.
    Tweens::Value(0, 1, 5.0f, nullptr);
    EXPECT_FALSE(kept.IsActive());
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncremental) {
    GameObject* r = Make("restart");
    GameObject* y = Make("yoyo");
    GameObject* i = Make("incremental");
    GameObject* e = Make("endless");
    int completions = 0;
    Tweens::MoveX(r->transform(), 1, 0.5f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] {
        ++completions;
    });
    Tweens::MoveX(y->transform(), 1, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Tweens::MoveX(i->transform(), 1, 0.5f).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
    Tween endless = Tweens::MoveX(e->transform(), 1, 0.5f).SetEase(Ease::Linear).SetLoops(-1);
    // 45 frames are 0.75 s, or one and a half loops. Restart is half way up again, yoyo is half
    // way back down, and incremental has added its second half to the first full step, giving 1.5.
    Frames(45); // one and a half loops
    EXPECT_NEAR(r->transform().position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(y->transform().position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(i->transform().position().x, 1.5f, 1e-3f);
    // At 1.5 s the three-loop tweens end: restart on 1 and incremental on 3, with one completion
    // call for the whole run rather than one per loop. Yoyo already ended at 1 s, back on its
    // start of 0.
    Frames(45);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(r->transform().position().x, 1.0f);
    EXPECT_EQ(y->transform().position().x, 0.0f);
    EXPECT_NEAR(i->transform().position().x, 3.0f, 1e-5f);
    Frames(600);
    EXPECT_TRUE(endless.IsActive());
}

// A single play steps on its own short path; inside the first loop it must give the very floats
// of a tween that repeats, which takes the general one.
TEST_F(TweenTest, ASinglePlayStepsBitForBitAsTheFirstLoopOfARepeatingTween) {
    using Start = Tween (*)(Transform&, float);
    struct Kind {
        const char* name;
        Start start;
        Vector3 (*read)(const Transform&);
    };
    const Kind kinds[] = {
        {"Scale", [](Transform& t, float d) { return Tweens::Scale(t, Vector3(2.0f, 0.5f, 3.0f), d); },
         [](const Transform& t) { return t.localScale(); }},
        {"MoveLocal",
         [](Transform& t, float d) {
             return Tweens::MoveLocal(t, {3.1f, -2.0f, 7.3f}, d);
         },
         [](const Transform& t) { return t.localPosition(); }},
        {"Move",
         [](Transform& t, float d) {
             return Tweens::Move(t, {-4.7f, 1.3f, 0.2f}, d);
         },
         [](const Transform& t) { return t.position(); }},
    };
    const Ease eases[] = {Ease::OutQuad, Ease::OutBack, Ease::InOutSine, Ease::Linear};
    const float durations[] = {0.5f, 0.7f, 1.0f / 3.0f};
    const float delays[] = {0.0f, 0.1f};
    GameObject* parent = Make("parent");
    // A parent that is moved, turned and unevenly scaled gives the world-space move a real
    // conversion to do, so rounding differences between the two stepping paths would have a chance
    // to show.
    parent->transform().SetLocalPosition({1.5f, -0.25f, 2.0f});
    parent->transform().SetLocalEulerAngles({10.0f, 35.0f, -20.0f});
    parent->transform().SetLocalScale({1.5f, 0.75f, 2.0f});
    struct Pair {
        const Kind* kind;
        float end; // seconds since creation at which the single play lands
        Transform* single;
        Transform* repeating;
    };
    std::vector<Pair> pairs;
    for (const Kind& kind : kinds)
        for (Ease ease : eases)
            for (float duration : durations)
                for (float delay : delays) {
                    Transform& a = Make("single", parent)->transform();
                    Transform& b = Make("repeating", parent)->transform();
                    for (Transform* t : {&a, &b}) {
                        t->SetLocalPosition({0.3f, 0.6f, -0.9f});
                        t->SetLocalScale({1.25f, 1.0f, 0.8f});
                    }
                    // The delays form the innermost loop, so the alternation pairs Incremental
                    // with no delay and Yoyo with 0.1 s. Within the first loop the type must make
                    // no difference.
                    const LoopType type = pairs.size() % 2 ? LoopType::Yoyo : LoopType::Incremental;
                    kind.start(a, duration).SetEase(ease).SetDelay(delay).SetLoops(1, type);
                    // Two loops are enough to make this the repeating twin. Apart from the loop
                    // count it gets the same start, ease, delay and duration as the single play.
                    kind.start(b, duration).SetEase(ease).SetDelay(delay).SetLoops(2, type);
                    pairs.push_back({&kind, delay + duration, &a, &b});
                }
    double time = 0.0;
    // The longest pair lasts 0.1 + 0.7 = 0.8 s, or 48 frames, so 60 frames carry them all past
    // their end.
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        time += kDt;
        for (const Pair& p : pairs) {
            // Past this point the twins rightly differ: the single play rests on its end while the
            // other enters its second loop. The small margin absorbs the rounding between a float
            // end and a summed double time.
            if (time >= p.end - 1e-6) continue; // the single play has ended or ends about now
            const Vector3 a = p.kind->read(*p.single), b = p.kind->read(*p.repeating);
            // Components are compared with == and no tolerance, so a difference of a single
            // rounding step fails.
            ASSERT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z)
                << p.kind->name << " frame " << frame << ": " << a.x << "," << a.y << "," << a.z << " vs "
                << b.x << "," << b.y << "," << b.z;
        }
    }
}

TEST_F(TweenTest, RotateModes) {
    // Fast: from 0 to 270 about y is a quarter turn backwards.
    GameObject* fast = Make("fast");
    Tweens::Rotate(fast->transform(), {0, 270, 0}, 1.0f).SetEase(Ease::Linear);
    // Beyond 360: 720 is two whole turns; a quarter of the way is half a turn.
    GameObject* beyond = Make("beyond");
    Tweens::RotateLocal(beyond->transform(), {0, 720, 0}, 1.0f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear);
    // A quarter of the way, the fast turn has covered a quarter of -90 degrees, which is -22.5 and
    // reads as 337.5. The other has covered a quarter of 720, which is 180.
    Frames(15);
    EXPECT_NEAR(fast->transform().eulerAngles().y, 360.0f - 22.5f, 1e-2f);
    EXPECT_NEAR(beyond->transform().localEulerAngles().y, 180.0f, 1e-2f);
    Frames(15);
    EXPECT_NEAR(beyond->transform().localEulerAngles().y, 0.0f, 1e-2f);
    Frames(30);
    EXPECT_EQ(fast->transform().eulerAngles().y, 270.0f);

    // The add modes turn about the world or the object's own axes from a tilted start.
    const Quaternion tilt = Quaternion::Euler(90, 0, 0);
    GameObject* world = Make("world");
    GameObject* local = Make("local");
    world->transform().SetRotation(tilt);
    local->transform().SetRotation(tilt);
    // The tilt points forward along the world's y axis. A world turn about y therefore leaves it
    // where it is, while a local turn swings it to the x axis, so the two results end far more
    // than 0.5 apart.
    Tweens::Rotate(world->transform(), {0, 90, 0}, 0.5f, RotateMode::WorldAxisAdd);
    Tweens::Rotate(local->transform(), {0, 90, 0}, 0.5f, RotateMode::LocalAxisAdd);
    Frames(30);
    ExpectNear(world->transform().forward(), Quaternion::Euler(0, 90, 0) * (tilt * Vector3::Forward()));
    ExpectNear(local->transform().forward(), tilt * (Quaternion::Euler(0, 90, 0) * Vector3::Forward()));
    EXPECT_GT(Vector3::Distance(world->transform().forward(), local->transform().forward()), 0.5f);
}

TEST_F(TweenTest, LocalWorldAxisAddTurnsAboutTheWorldAxisUnderARotatedParent) {
    GameObject* parent = Make("parent");
    // This lays the parent's y axis along the world's x axis. A turn taken about the parent's axis
    // by mistake would swing the child's forward to world y, whereas the world turn takes it to
    // world x.
    parent->transform().SetRotation(Quaternion::Euler(0, 0, 90));
    GameObject* child = Make("child", parent);
    Quaternion before = child->transform().rotation();
    Tweens::RotateLocal(child->transform(), {0, 90, 0}, 0.5f, RotateMode::WorldAxisAdd);
    Frames(30);
    ExpectNear(child->transform().forward(), Quaternion::Euler(0, 90, 0) * (before * Vector3::Forward()));
}

TEST_F(TweenTest, EndlessBeyond360TurnComesBackToItsStartEachLoop) {
    GameObject* go = Make("rotater");
    go->transform().SetLocalEulerAngles({0, 0, 30});
    // The end of 390 degrees is the start plus a whole turn. The shorter-way mode would see the
    // same direction as 30 and have nothing to turn through, so the mode beyond 360 is needed.
    Tweens::RotateLocal(go->transform(), Vector3{0, 0, 30} + Vector3{0, 0, 1} * 360.0f, 1.0f,
                        RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1);
    Frames(30);
    EXPECT_NEAR(go->transform().localEulerAngles().z, 210.0f, 1e-2f);
    // Together with the first 30 frames this makes 240, four whole loops, so the angle must be
    // back at 30. Half a loop in, it was 30 + 180 = 210.
    Frames(30 + 60 * 3);
    EXPECT_NEAR(go->transform().localEulerAngles().z, 30.0f, 0.1f);
}

TEST_F(TweenTest, KillMatchesObjectsComponentsAndTransforms) {
    GameObject* go = Make("a");
    Recorder* component = go->AddComponent<Recorder>();
    std::vector<std::string> log;
    // The recorder writes to its log on every update, so it needs one even though this test never
    // reads the entries.
    component->log = &log;
    bool moved = false, valued = false;
    float seen = 0;
    Tween move = Tweens::MoveX(go->transform(), 1, 1.0f).OnComplete([&] { moved = true; });
    Tween value =
        Tweens::To([] { return 0.0f; }, [&](float v) { seen = v; }, 1.0f, 1.0f, component).OnComplete([&] {
            valued = true;
        });
    EXPECT_TRUE(Tweens::IsTweening(*component));
    EXPECT_TRUE(Tweens::IsTweening(go->transform()));

    // Kill returns how many tweens it ended. The move is aimed at the transform of the same
    // object, and killing by component leaves it running.
    EXPECT_EQ(Tweens::Kill(*component), 1); // only the tween aimed at the component
    EXPECT_FALSE(value.IsActive());
    EXPECT_TRUE(move.IsActive());
    EXPECT_EQ(Tweens::Kill(go->transform()), 1);
    EXPECT_FALSE(Tweens::IsTweening(*go));
    // 90 frames are 1.5 s, longer than either tween, so a killed tween that went on would have set
    // its flag or moved the seen value from 0.
    Frames(90);
    EXPECT_FALSE(moved);
    EXPECT_FALSE(valued);
    EXPECT_EQ(seen, 0.0f);

    // A game object's kill reaches its components' tweens; complete = true lands on the end.
    Tweens::To([] { return 0.0f; }, [&](float v) { seen = v; }, 1.0f, 1.0f, component).OnComplete([&] {
        valued = true;
    });
    // No frame runs between making this tween and killing it, so the final value and the callback
    // both come from within the Kill call.
    EXPECT_EQ(Tweens::Kill(*go, true), 1);
    EXPECT_TRUE(valued);
    EXPECT_EQ(seen, 1.0f);
}

// Kill(target) finds the target's tweens through an index: it must reach exactly those, in
// creation order, and never a tween that later took over a released record.
TEST_F(TweenTest, KillByTargetCompletesThatTargetsTweensInCreationOrderOnly) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 12; ++i)
        objects.push_back(Make("o"));
    GameObject* target = objects[5];
    std::vector<std::string> log;
    // The text is copied into the returned callback, because the parameter is gone by the time a
    // tween completes; the log is shared by reference.
    auto noting = [&log](std::string what) { return [&log, what] { log.push_back(what); }; };
    for (GameObject* o : objects)
        Tweens::MoveX(o->transform(), 1, 2.0f).OnComplete(noting("other"));
    Tween made; // made by a callback during the kill: left running
    Tweens::MoveY(target->transform(), 1, 2.0f).OnComplete([&] {
        log.push_back("first");
        made = Tweens::MoveZ(target->transform(), 1, 2.0f);
    });
    for (GameObject* o : objects)
        Tweens::Scale(o->transform(), Vector3(2, 1, 1), 2.0f);
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(Tweens::Scale(objects[2]->transform(), Vector3(2, 2, 2), 1.0f))
        .Append(Tweens::Scale(target->transform(), Vector3(1, 1, 3), 1.0f));
    sequence.OnComplete(noting("sequence"));
    Tweens::RotateLocal(target->transform(), {0, 0, 90}, 2.0f).OnComplete(noting("last"));

    // The target's move, turn, scale and the sequence holding one of its tweens, in creation order.
    EXPECT_EQ(Tweens::Kill(*target, true), 5);
    EXPECT_EQ(log, (std::vector<std::string>{"other", "first", "sequence", "last"}));
    EXPECT_TRUE(made.IsActive());
    EXPECT_TRUE(Tweens::IsTweening(*target));
    EXPECT_TRUE(Tweens::IsTweening(*objects[4]));
    EXPECT_NEAR(target->transform().localScale().z, 3.0f, 1e-6f); // the sequence ended last

    // Once everything has ended and been released, new tweens of other objects reuse the records.
    made.Kill();
    // 150 frames are 2.5 s, beyond the 2 s of the tweens still running on the other objects, so
    // these end and give up their records. They log as they complete, which is why the log is
    // cleared next.
    Frames(150);
    log.clear();
    for (GameObject* o : objects)
        if (o != target) Tweens::MoveY(o->transform(), 3, 1.0f).OnComplete(noting("again"));
    EXPECT_FALSE(Tweens::IsTweening(*target));
    // The target has no tween now. A stale index entry would show up as a count above 0, or as an
    // "again" from a tween that belongs to another object.
    EXPECT_EQ(Tweens::Kill(*target, true), 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Tweens::Kill(*objects[7]), 1);
    EXPECT_FALSE(Tweens::IsTweening(*objects[7]));
    EXPECT_TRUE(Tweens::IsTweening(*objects[8]));
}

TEST_F(TweenTest, CompleteLandsOnTheEndOfTheLastLoopKillDoesNot) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    int done = 0;
    Tween ta =
        Tweens::MoveX(a->transform(), 2, 1.0f).SetLoops(2, LoopType::Incremental).OnComplete([&] { ++done; });
    Tween tb = Tweens::MoveX(b->transform(), 2, 1.0f).OnComplete([&] { ++done; });
    Frames(10);
    // Two incremental loops of 2 land on 4, so completing must jump to the end of the last loop
    // and not of the current one. The killed tween stays where 10 frames had brought it, and its
    // callback does not run.
    ta.Complete();
    tb.Kill();
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(a->transform().position().x, 4.0f, 1e-5f);
    EXPECT_GT(b->transform().position().x, 0.0f);
    EXPECT_LT(b->transform().position().x, 2.0f);
}

TEST_F(TweenTest, PausedTweensHoldTheirPlace) {
    GameObject* go = Make("a");
    Tween t = Tweens::MoveX(go->transform(), 1, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Frames(30);
    EXPECT_NEAR(go->transform().position().x, 0.5f, 1e-3f);
    t.Play();
    // The 30 paused frames count for nothing: 30 before the pause and 30 after it make up the full
    // second.
    Frames(30);
    EXPECT_EQ(go->transform().position().x, 1.0f);
}

TEST_F(TweenTest, RelativeEndIsAddedToTheStart) {
    GameObject* go = Make("a");
    go->transform().SetLocalPosition({1, 2, 3});
    Tweens::MoveLocal(go->transform(), {1, 1, 1}, 0.5f).SetRelative();
    Frames(30);
    EXPECT_EQ(go->transform().localPosition(), (Vector3{2, 3, 4}));
}

TEST_F(TweenTest, GenericValuesReadAtStartAndLandExactly) {
    Vector2 anchored{10, 20};
    GameObject* owner = Make("widget");
    Tweens::To([&] { return anchored; }, [&](Vector2 v) { anchored = v; }, Vector2{-240, 20}, 0.5f, owner)
        .SetEase(Ease::Linear)
        .SetLoops(-1);
    Color color{1, 0, 0, 1};
    Tweens::To([&] { return color; }, [&](Color c) { color = c; }, Color{0, 0, 1, 0}, 0.5f, nullptr);
    std::vector<float> values;
    Tweens::Value(2, 4, 0.05f, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear);
    // After 0.25 s the endless tween is half way through its span of -250, at 10 - 125 = -115. The
    // value tween lasted 3 frames, and its first report is already one step in, 2 + 2/3, rather
    // than the start value 2.
    Frames(15);
    EXPECT_NEAR(anchored.x, -115.0f, 0.1f);
    EXPECT_EQ(anchored.y, 20.0f);
    Frames(15);
    EXPECT_EQ(color, (Color{0, 0, 1, 0}));
    EXPECT_EQ(values.back(), 4.0f);
    EXPECT_NEAR(values.front(), 2.0f + 2.0f / 3.0f, 1e-3f);
    Frames(1); // the endless loop starts again from its rest position
    // Frame 31 is the first of a new 30-frame loop, so one thirtieth of the 250 is gone and the
    // position is about 1.67.
    EXPECT_NEAR(anchored.x, 10.0f - 250.0f / 30.0f, 0.1f);
}

TEST_F(TweenTest, PathsStartHereAndPassEveryWaypoint) {
    GameObject* linear = Make("linear");
    linear->transform().SetPosition({0, 0, 0});
    // Lengths 3 and 1: at 75 % of the time (linear ease) the mover is at the corner.
    Tweens::Path(linear->transform(), {{3, 0, 0}, {3, 1, 0}}, 1.0f).SetEase(Ease::Linear);
    GameObject* curve = Make("curve");
    GameObject* parent = Make("parent");
    parent->transform().SetPosition({100, 0, 0});
    // Passing false keeps the local position at zero, so the curve starts at the parent's origin.
    // The points are local too, and the parent's offset of 100 would show if they were read as
    // world positions.
    curve->transform().SetParent(&parent->transform(), false);
    const std::vector<Vector3> points = {{0, 300, 0}, {100, 600, 0}, {0, 900, 0}};
    Tweens::PathLocal(curve->transform(), points, 1.0f, PathType::CatmullRom, PathMode::Full3D, 10)
        .SetEase(Ease::Linear);
    float closest[3] = {1e9f, 1e9f, 1e9f};
    for (int f = 0; f < 60; ++f) {
        Frames(1);
        // Index 44 is the forty-fifth frame, 0.75 s. The path is 3 + 1 = 4 long and covered at
        // constant speed, so 3 units are done, which is the corner.
        if (f == 44) ExpectNear(linear->transform().position(), {3, 0, 0}, 0.02f);
        // The mover is seen only once per frame and need not be exactly on a waypoint then, so the
        // nearest approach to it is kept instead.
        for (int i = 0; i < 3; ++i)
            closest[i] =
                std::min(closest[i], Vector3::Distance(curve->transform().localPosition(), points[i]));
    }
    EXPECT_EQ(linear->transform().position(), (Vector3{3, 1, 0}));
    EXPECT_EQ(curve->transform().localPosition(), points.back());
    EXPECT_LT(closest[0], 15.0f); // a frame's step along a ~1000-unit path is ~17 units
    EXPECT_LT(closest[1], 15.0f);
}

TEST_F(TweenTest, ScaleShakeMovesAndEndsExactlyOnTheStartScale) {
    GameObject* go = Make("label");
    go->transform().SetLocalScale({1, 1, 1});
    bool done = false;
    Tweens::ShakeScale(go->transform(), 1.5f, Vector3{0.25f, 0.25f, 0.25f}, 5, 90, true)
        .SetEase(Ease::Linear)
        .OnComplete([&] { done = true; });
    float largest = 0.0f;
    // 89 of the 90 frames that make up 1.5 s, so the shake is still running and its callback has
    // not come yet.
    for (int f = 0; f < 89; ++f) {
        Frames(1);
        largest = std::max(largest, Vector3::Distance(go->transform().localScale(), Vector3::One()));
    }
    EXPECT_GT(largest, 0.05f);
    // With a strength of 0.25 on three axes, the farthest offset is 0.25 times the square root of
    // 3, about 0.433. The small extra allows for float rounding.
    EXPECT_LE(largest, 0.25f * std::sqrt(3.0f) + 1e-4f);
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(go->transform().localScale(), Vector3::One());
}

TEST_F(TweenTest, SceneLoadKillsTweensOfUnloadedObjectsAndTargetlessOnes) {
    scene.SetBuildList({{"One", [](Scene& s) { s.CreateGameObject("level"); }}});
    scene.LoadScene(0);
    GameObject* level = scene.Find("level");
    GameObject* keeper = Make("keeper");
    scene.DontDestroyOnLoad(keeper);
    Tween onLevel = Tweens::MoveX(level->transform(), 1, 5.0f);
    Tween onKeeper = Tweens::MoveX(keeper->transform(), 1, 5.0f);
    Tween loose = Tweens::Value(0, 1, 5.0f, nullptr);
    // Loading the same scene again unloads the first "level" and its tween with it. The keeper was
    // marked to survive, so its tween goes on, while the tween without a target has nothing to
    // keep it across the load.
    scene.LoadScene(0);
    EXPECT_FALSE(onLevel.IsActive());
    EXPECT_FALSE(loose.IsActive());
    EXPECT_TRUE(onKeeper.IsActive());
}
