/*
 * Checks when trigger contacts are reported, to whom and in what order. Each collider built by the
 * fixture gets a recorder beside it, and all recorders append to one shared log that is compared
 * after ticks. A long random run is held against a separate overlap test over every pair, written
 * from the transforms up; the shorter tests cover cell crossings, leaving and entering again,
 * layers, handlers that change the scene, and shapes that change while standing still.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerContacts.h"

using namespace orbit;

namespace {

using Entered = std::pair<std::uint64_t, std::uint64_t>; // (receiver's collider, other collider)

// The entry is logged before the handler runs, so a handler that disables or destroys colliders
// cannot hide the send that caused it. A user that sets log must set self too, since the entry
// reads its index; with log left null the recorder just calls the handler.
class Recorder : public Component {
public:
    std::vector<Entered>* log = nullptr;
    Collider* self = nullptr;
    std::function<void(Collider&)> onEnter;
    void OnTriggerEnter(Collider& other) override {
        if (log) log->push_back({self->creationIndex(), other.creationIndex()});
        if (onEnter) onEnter(other);
    }
};

class TriggerContactsTest : public ::testing::Test {
protected:
    TriggerContactsTest() { Time::Reset(); }
    ~TriggerContactsTest() override { Time::Reset(); }

    template <class C> C* Add(const char* name, Vector3 at, int layer = 0) {
        GameObject* go = scene.CreateGameObject(name);
        go->transform().SetPosition(at);
        go->SetLayer(layer);
        C* c = go->template AddComponent<C>();
        Recorder* r = go->AddComponent<Recorder>();
        r->log = &log;
        r->self = c;
        return c;
    }
    void Frame() { scene.Tick(1.0 / 60.0); }

    Scene scene;
    std::vector<Entered> log;
};

// --- The brute force: every pair, its own geometry ----------------------------------------------

struct WorldShape {
    // Selects which fields count: a sphere uses the radius, a box uses the corners, and both use
    // the centre. The unused part stays zero.
    bool sphere;
    Vector3 center;
    float radius;
    std::array<Vector3, 8> corners; // box
};

// Works from the transform and the collider's own fields and avoids the collider's world-space
// methods, so an error in those cannot hide by appearing on both sides of the comparison.
WorldShape ShapeOf(const Collider& c) {
    const Transform& t = c.transform();
    WorldShape s{};
    if (auto* sp = dynamic_cast<const SphereCollider*>(&c)) {
        Vector3 ls = t.lossyScale();
        s.sphere = true;
        s.center = t.TransformPoint(sp->center);
        s.radius = sp->radius * std::max({std::fabs(ls.x), std::fabs(ls.y), std::fabs(ls.z)});
    } else {
        // The cast is to a reference, so a collider that is neither sphere nor box throws here
        // instead of being measured wrongly.
        auto& b = dynamic_cast<const BoxCollider&>(c);
        // The three low bits of i pick the side on x, y and z. Corner 5 is binary 101: +x, -y, +z.
        // EdgesOf() relies on this numbering.
        for (int i = 0; i < 8; ++i) {
            Vector3 local{(i & 1 ? 0.5f : -0.5f) * b.size.x, (i & 2 ? 0.5f : -0.5f) * b.size.y,
                          (i & 4 ? 0.5f : -0.5f) * b.size.z};
            s.corners[i] = t.TransformPoint(b.center + local);
        }
        s.center = t.TransformPoint(b.center);
    }
    return s;
}

// Box axes from its corners: 0->1 is x, 0->2 is y, 0->4 is z.
std::array<Vector3, 3> EdgesOf(const WorldShape& box) {
    // These are full edges, not unit vectors: their lengths are the box's world side lengths,
    // which the sphere test needs.
    return {box.corners[1] - box.corners[0], box.corners[2] - box.corners[0],
            box.corners[4] - box.corners[0]};
}

// Projects both boxes' corners on the axis and looks for a gap between the two ranges. It reads
// corners alone, so it is for box pairs.
bool SeparatedAlong(const Vector3& axis, const WorldShape& a, const WorldShape& b) {
    // Two nearly parallel edges have a cross product close to zero, which gives no usable
    // direction. Such an axis proves nothing, so it counts as not separating.
    if (axis.SqrMagnitude() < 1e-8f) return false;
    auto range = [&](const WorldShape& s) {
        float lo = 1e30f, hi = -1e30f;
        for (const Vector3& p : s.corners) {
            float d = Vector3::Dot(p, axis);
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        return std::pair<float, float>{lo, hi};
    };
    auto [alo, ahi] = range(a);
    auto [blo, bhi] = range(b);
    // Projections grow with the length of the axis, so the tolerance does too. A gap within it
    // counts as touching.
    float slack = 1e-5f * axis.Magnitude();
    return ahi < blo - slack || bhi < alo - slack;
}

// Touching counts as overlapping in all three cases. Two boxes are apart exactly when one of 15
// axes separates them: three edge directions of each box and the nine cross products between them.
bool BruteOverlap(const WorldShape& a, const WorldShape& b) {
    if (a.sphere && b.sphere) return Vector3::Distance(a.center, b.center) <= a.radius + b.radius;
    if (a.sphere != b.sphere) {
        const WorldShape& s = a.sphere ? a : b;
        const WorldShape& box = a.sphere ? b : a;
        auto edges = EdgesOf(box);
        Vector3 d = s.center - box.center;
        float dist2 = 0;
        // Adds up the squared distance from the sphere's centre to the box. On an edge of length
        // 2, a centre 1.5 along it lies 0.5 outside the half length and adds 0.25; a centre within
        // the box adds nothing.
        for (const Vector3& e : edges) {
            float len = e.Magnitude();
            float along = Vector3::Dot(d, e / len);
            float over = std::max(0.0f, std::fabs(along) - len * 0.5f);
            dist2 += over * over;
        }
        return dist2 <= s.radius * s.radius;
    }
    auto ea = EdgesOf(a);
    auto eb = EdgesOf(b);
    for (const Vector3& e : ea)
        if (SeparatedAlong(e, a, b)) return false;
    for (const Vector3& e : eb)
        if (SeparatedAlong(e, a, b)) return false;
    // Normalizing first makes the length of the cross product the sine of the angle between the
    // edges, so the near-zero check judges direction and not box size.
    for (const Vector3& x : ea)
        for (const Vector3& y : eb)
            if (SeparatedAlong(Vector3::Cross(x.Normalized(), y.Normalized()), a, b)) return false;
    return true;
}

} // namespace

TEST_F(TriggerContactsTest, EnteredPairsEqualABruteForceOverALongRandomRun) {
    // The fixed seed makes each run repeat the same moves, so a failing frame number can be
    // reached again.
    std::mt19937 rng(20240611u);
    auto uniform = [&rng](float lo, float hi) {
        // Keeps the top 24 bits, which a float holds exactly, and divides by 2^24 for a fraction
        // from 0 to just under 1. The standard distributions may give other numbers on another
        // library, which would change the run.
        return lo + (hi - lo) * static_cast<float>(rng() >> 8) / static_cast<float>(1u << 24);
    };
    // Layers 0 and 1 touch each other, 1 also touches itself, and 2 touches just itself. The table
    // must stay symmetric, because the pair loop looks it up in creation order.
    const bool touch[3][3] = {{false, true, false}, {true, true, false}, {false, false, true}};
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
            if (touch[a][b]) TriggerContacts::SetLayersTouch(a, b, true);

    std::vector<Collider*> all;
    // Two boxes spanning many cells, on layers 0 and 1.
    for (int i = 0; i < 2; ++i) {
        auto* big = Add<BoxCollider>("big", {6, 6, 2}, i);
        big->size = {24, 24, 10};
        all.push_back(big);
    }
    for (int i = 0; i < 80; ++i) {
        Vector3 at{uniform(0, 12), uniform(0, 12), uniform(0, 4)};
        int layer = static_cast<int>(rng() % 3);
        Collider* c;
        if (rng() % 2) {
            auto* s = Add<SphereCollider>("s", at, layer);
            s->radius = uniform(0.2f, 1.0f);
            c = s;
        } else {
            auto* b = Add<BoxCollider>("b", at, layer);
            b->size = {uniform(0.3f, 2.0f), uniform(0.3f, 2.0f), uniform(0.3f, 2.0f)};
            b->center = {uniform(-0.3f, 0.3f), 0, 0};
            c = b;
        }
        c->isTrigger = rng() % 5 != 0;
        c->transform().SetLocalScale({uniform(0.5f, 1.5f), uniform(0.5f, 1.5f), uniform(0.5f, 1.5f)});
        all.push_back(c);
    }

    // The pairs that qualified on the last frame. A pair is expected to enter when it is in the
    // current set but not in this one.
    std::set<std::pair<std::uint64_t, std::uint64_t>> previous;
    // Grows over the whole run and is compared with the whole log, which is not cleared either.
    std::vector<Entered> expected;
    for (int frame = 0; frame < 900; ++frame) {
        for (std::size_t i = 0; i < all.size(); ++i) {
            Collider* c = all[i];
            // For stretches of frames a third hold still, or all on layer 1, so still and moving
            // colliders meet, also where no moving collider may touch another.
            const int stretch = (frame / 40) % 3;
            // With 40 frames to a stretch, frames 0 to 39 freeze each third collider, 40 to 79
            // those on layer 1, and 80 to 119 none; then it repeats. A frozen collider keeps its
            // pose but can still be switched by the roll below.
            const bool holds = (stretch == 0 && i % 3 == 0) || (stretch == 1 && c->gameObject().layer() == 1);
            Transform& t = c->transform();
            if (!holds) {
                t.SetPosition(t.position() +
                              Vector3{uniform(-0.25f, 0.25f), uniform(-0.25f, 0.25f), uniform(-0.1f, 0.1f)});
                t.Rotate(Vector3{uniform(-8, 8), uniform(-8, 8), uniform(-8, 8)});
            }
            // One draw picks at most one change: 2% toggle the component, 1% the object, 0.5% move
            // to the next layer and 0.5% flip the trigger flag. Each branch takes the slice above
            // the one before it, so the order of the limits matters.
            float roll = uniform(0, 1);
            if (roll < 0.02f)
                c->SetEnabled(!c->enabled());
            else if (roll < 0.03f)
                c->gameObject().SetActive(!c->gameObject().activeSelf());
            else if (roll < 0.035f)
                c->gameObject().SetLayer((c->gameObject().layer() + 1) % 3);
            else if (roll < 0.04f)
                c->isTrigger = !c->isTrigger;
        }
        // Keep them in the box so they keep meeting.
        for (Collider* c : all) {
            const Vector3 p = c->transform().position();
            const Vector3 in{std::clamp(p.x, 0.0f, 12.0f), std::clamp(p.y, 0.0f, 12.0f),
                             std::clamp(p.z, 0.0f, 4.0f)};
            // A collider already inside gets no position call at all, so one meant to hold still
            // is really left alone.
            if (in.x != p.x || in.y != p.y || in.z != p.z) c->transform().SetPosition(in);
        }

        std::set<std::pair<std::uint64_t, std::uint64_t>> current;
        std::vector<std::pair<Collider*, Collider*>> fresh;
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t j = 0; j < all.size(); ++j) {
                Collider* a = all[i];
                Collider* b = all[j];
                // Takes each unordered pair once with the lower index first, and skips a collider
                // paired with itself. The cheap state checks follow, so the geometry is worked out
                // last.
                if (a->creationIndex() >= b->creationIndex()) continue;
                if (!a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
                if (!touch[a->gameObject().layer()][b->gameObject().layer()]) continue;
                if (!a->isTrigger && !b->isTrigger) continue;
                if (!BruteOverlap(ShapeOf(*a), ShapeOf(*b))) continue;
                auto key = std::make_pair(a->creationIndex(), b->creationIndex());
                current.insert(key);
                if (!previous.count(key)) fresh.push_back({a, b});
            }
        // The order of sends is part of what is checked: by the lower index of the pair, then by
        // the higher one.
        std::sort(fresh.begin(), fresh.end(), [](auto& x, auto& y) {
            return std::make_pair(x.first->creationIndex(), x.second->creationIndex()) <
                   std::make_pair(y.first->creationIndex(), y.second->creationIndex());
        });
        // Both colliders are told, the lower index first, so each new pair makes two entries.
        for (auto [a, b] : fresh) {
            expected.push_back({a->creationIndex(), b->creationIndex()});
            expected.push_back({b->creationIndex(), a->creationIndex()});
        }
        previous = std::move(current);
        // The expectation is built after this frame's changes and before the tick, so both sides
        // judge the same state.
        Frame();
        ASSERT_EQ(log, expected) << "frame " << frame;
    }
    // Guards against a run in which hardly anything meets, where equal logs would say little.
    EXPECT_GT(expected.size(), 400u); // the run really exercised the contacts
}

// A ball nearing a still box in small steps crosses cell boundaries at its far side before its
// near one and the other way round: the pair enters on the very frame they first touch.
// The box sits at each quarter of a cell (the cells are 2 wide here), so its cell is entered at every
// point of a kept list's life.
TEST_F(TriggerContactsTest, ABallEntersAStillBoxOnTheFrameItReachesItFromAnySide) {
    TriggerContacts::SetLayersTouch(0, 1, true);
    const Vector3 sides[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (const float offset : {0.0f, 0.5f, 1.0f, 1.5f})
        for (const Vector3& side : sides) {
            // All 16 combinations of offset and side share one log, and any entry in it ends the
            // approach.
            log.clear();
            BoxCollider* box = Add<BoxCollider>("box", side * offset, 1);
            SphereCollider* ball = Add<SphereCollider>("ball", side * (offset + 4.0f), 0);
            int entered = -1;
            // Distance 4 - k/64: the ball (radius 0.5) touches the box (half size 0.5) at k = 192.
            for (int k = 0; k <= 256 && entered < 0; ++k) {
                // Offsets and steps of 1/64 are exact in binary floats, so at k = 192 the distance
                // is exactly 4 - 3 = 1, the radius plus the half size. One step earlier it is 1 +
                // 1/64 and must not report.
                ball->transform().SetPosition(side * (offset + 4.0f - static_cast<float>(k) / 64.0f));
                Frame();
                if (!log.empty()) entered = k;
            }
            EXPECT_EQ(entered, 192) << side.x << "," << side.y << " at " << offset;
            Object::Destroy(&box->gameObject());
            Object::Destroy(&ball->gameObject());
            // A frame passes with the old pair gone before the next one is placed in the same
            // area.
            Frame();
        }
}

// An entry adds two log lines, one for each side, so the size climbs 2, 4, 6, 8 with each new
// meeting. In each round a frame runs while the pair is apart or switched off, so the contact has
// ended before it can begin again.
TEST_F(TriggerContactsTest, APairEntersOnceAndAgainAfterLeavingOrBeingReEnabled) {
    TriggerContacts::SetLayersTouch(0, 0, true);
    SphereCollider* ring = Add<SphereCollider>("ring", {0, 0, 0});
    SphereCollider* ball = Add<SphereCollider>("ball", {0.5f, 0, 0});
    Frame();
    const std::vector<Entered> once = {{ring->creationIndex(), ball->creationIndex()},
                                       {ball->creationIndex(), ring->creationIndex()}};
    EXPECT_EQ(log, once);
    Frame();
    Frame();
    EXPECT_EQ(log.size(), 2u); // staying inside does not enter again

    ball->SetEnabled(false);
    Frame();
    ball->SetEnabled(true);
    Frame();
    EXPECT_EQ(log.size(), 4u);

    ball->gameObject().SetActive(false);
    Frame();
    ball->gameObject().SetActive(true);
    Frame();
    EXPECT_EQ(log.size(), 6u);

    ball->transform().SetPosition({5, 0, 0});
    Frame();
    // Comes back at 0.9 instead of the old 0.5, which is still within reach of the two default
    // radii.
    ball->transform().SetPosition({0.9f, 0, 0});
    Frame();
    EXPECT_EQ(log.size(), 8u);
}

TEST_F(TriggerContactsTest, OnlyLayersAllowedToTouchAndPairsWithATriggerReport) {
    SphereCollider* ball = Add<SphereCollider>("ball", {0, 0, 0}, 3);
    SphereCollider* ring = Add<SphereCollider>("ring", {0.1f, 0, 0}, 7);
    Frame();
    EXPECT_TRUE(log.empty()); // nothing touches by default
    // Given as (7, 3) and asked as (3, 7): the setting holds for both orders. The colliders
    // already overlap and do not move, yet the next frame reports them.
    TriggerContacts::SetLayersTouch(7, 3, true);
    EXPECT_TRUE(TriggerContacts::LayersTouch(3, 7));
    Frame();
    EXPECT_EQ(log.size(), 2u);

    ball->transform().SetPosition({9, 0, 0});
    Frame();
    ball->isTrigger = false;
    ring->isTrigger = false;
    ball->transform().SetPosition({0, 0, 0});
    Frame();
    EXPECT_EQ(log.size(), 2u);
    // One trigger in the pair is enough, and gaining it while already overlapping counts as
    // entering.
    ring->isTrigger = true;
    Frame();
    EXPECT_EQ(log.size(), 4u);

    TriggerContacts::SetLayersTouch(3, 7, false);
    ball->transform().SetPosition({9, 0, 0});
    Frame();
    ball->transform().SetPosition({0, 0, 0});
    Frame();
    EXPECT_EQ(log.size(), 4u);
    TriggerContacts::SetLayersTouch(40, 3, true); // out of range: ignored
    EXPECT_FALSE(TriggerContacts::LayersTouch(40, 3));
}

TEST_F(TriggerContactsTest, AColliderStoppedByAHandlerGetsNoFurtherSends) {
    TriggerContacts::SetLayersTouch(0, 0, true);
    SphereCollider* ball = Add<SphereCollider>("ball", {0, 0, 0});
    SphereCollider* ring = Add<SphereCollider>("ring", {0.1f, 0, 0});
    SphereCollider* other = Add<SphereCollider>("other", {-0.1f, 0, 0});
    // The ball's first contact switches the ring off and destroys the third collider's object.
    ball->GetComponent<Recorder>()->onEnter = [&](Collider&) {
        ring->SetEnabled(false);
        Object::Destroy(&other->gameObject());
    };
    Frame();
    // Three colliders overlap, but one send gets through. The ring's own side of the first pair is
    // dropped because the ring is now disabled, and the remaining pairs involve it or the
    // destroyed object.
    EXPECT_EQ(log, (std::vector<Entered>{{ball->creationIndex(), ring->creationIndex()}}));
    Frame();
    // The ball is left: a disabled collider is not counted, nor is one whose object was destroyed.
    EXPECT_EQ(scene.GetSystem<TriggerContacts>().colliderCount(), 1);
    EXPECT_EQ(scene.GetSystem<TriggerContacts>().contactCount(), 0);
}

// Colliders that do not move are measured once; each change below must still be seen.
TEST_F(TriggerContactsTest, AStillColliderIsMeasuredAgainWhenItsShapeOrAnAncestorChanges) {
    struct Case {
        const char* name;
        std::function<void(SphereCollider&, BoxCollider&, Transform& holder)> change;
        Vector3 ballAt; // the ring starts at (3, 0, 0) under a holder at the origin
    };
    // Each change closes the gap to a ring at x = 3. A box size of 5 reaches back to 3 - 2.5 =
    // 0.5, a holder scaled by 0.1 brings the ring to 0.3, and a quarter turn of the holder carries
    // it to (0, 3, 0), where the ball waits in that case.
    const Case cases[] = {
        {"sphere radius", [](SphereCollider& s, BoxCollider&, Transform&) { s.radius = 3.0f; }, {}},
        {"sphere centre",
         [](SphereCollider& s, BoxCollider&, Transform&) {
             s.center = {2.5f, 0, 0};
         },
         {}},
        {"box size",
         [](SphereCollider&, BoxCollider& b, Transform&) {
             b.size = {5, 1, 1};
         },
         {}},
        {"box centre",
         [](SphereCollider&, BoxCollider& b, Transform&) {
             b.center = {-2.5f, 0, 0};
         },
         {}},
        {"box moved",
         [](SphereCollider&, BoxCollider& b, Transform&) {
             b.transform().SetLocalPosition({0.5f, 0, 0});
         },
         {}},
        {"holder moved",
         [](SphereCollider&, BoxCollider&, Transform& h) {
             h.SetLocalPosition({-2.5f, 0, 0});
         },
         {}},
        {"holder scaled",
         [](SphereCollider&, BoxCollider&, Transform& h) {
             h.SetLocalScale({0.1f, 1, 1});
         },
         {}},
        {"holder turned",
         [](SphereCollider&, BoxCollider&, Transform& h) {
             h.SetLocalEulerAngles({0, 0, 90});
         },
         {0, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a scene of its own, so a collider changed by one case cannot meet those
        // of the next.
        Scene local;
        TriggerContacts::SetLayersTouch(1, 2, true);
        int entered = 0;
        GameObject* ball = local.CreateGameObject("ball");
        ball->SetLayer(1);
        ball->transform().SetPosition(c.ballAt);
        auto* sphere = ball->AddComponent<SphereCollider>();
        GameObject* holder = local.CreateGameObject("holder");
        GameObject* ring = local.CreateGameObject("ring", holder);
        ring->SetLayer(2);
        ring->transform().SetLocalPosition({3, 0, 0});
        auto* box = ring->AddComponent<BoxCollider>();
        // The ring has no recorder, so a meeting raises the count by one and not by two.
        ball->AddComponent<Recorder>()->onEnter = [&entered](Collider&) { ++entered; };
        // Lets both colliders be measured and found apart while still. Without these frames the
        // change would be part of the first measurement and prove nothing.
        for (int f = 0; f < 3; ++f)
            local.Tick(1.0 / 60.0);
        ASSERT_EQ(entered, 0);
        // Some cases write a collider's field directly and others move the box or its parent; the
        // very next tick must notice either.
        c.change(*sphere, *box, holder->transform());
        local.Tick(1.0 / 60.0);
        EXPECT_EQ(entered, 1);
    }
}
