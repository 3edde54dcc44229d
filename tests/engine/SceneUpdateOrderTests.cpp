/*
 * Runs the same random switching, spawning and destroying through a plain model and a real scene,
 * and requires the same journal of Start and Update calls. Model and Stage each own a Draws with
 * the same seed, and each Update draws its actions from it, so the two streams stay in step only
 * while the order of calls agrees. Each frame applies actions to both between ticks, ticks both
 * and compares the journals so far.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/Time.h"

using namespace orbit;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// What one Update (or the test, between frames) does to the others. The scene and the model draw from
// the same stream, so they draw the same actions for as long as they run the same Updates in the same order.
enum class Act { Toggle, ToggleObject, Flicker, FlickerObject, Destroy, Spawn, None };

// Spawn uses only the order, the other acts only the target.
struct Action {
    Act act = Act::None;
    int target = 0;
    int order = 0;
};

class Draws {
public:
    explicit Draws(std::uint32_t seed) : _state(seed) {}
    std::vector<Action> Next(int actors) {
        // None, one or two actions.
        std::vector<Action> actions(Draw(3));
        for (Action& a : actions) {
            const std::uint32_t r = Draw(100);
            // The bounds add up: 0 to 29 toggles, 30 to 49 toggles the object, and so on, leaving
            // 91 to 99 for a spawn.
            a.act = r < 30   ? Act::Toggle
                    : r < 50 ? Act::ToggleObject
                    : r < 70 ? Act::Flicker
                    : r < 85 ? Act::FlickerObject
                    : r < 91 ? Act::Destroy
                             : Act::Spawn;
            // Target and order are drawn even when the act ignores them, so an action takes three
            // draws whatever it is.
            a.target = static_cast<int>(Draw(static_cast<std::uint32_t>(actors)));
            a.order = static_cast<int>(Draw(3)) - 1;
        }
        return actions;
    }

private:
    std::uint32_t Draw(std::uint32_t below) {
        _state = _state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so they are dropped before
        // the modulo.
        return (_state >> 8) % below;
    }
    std::uint32_t _state;
};

// The frame's rules written the plain way: a sorted list of the running, started components, and a cursor
// moved by every insertion or removal at or before it.
class Model {
public:
    explicit Model(std::uint32_t seed) : _draws(seed) {}

    void Spawn(int order) {
        _actors.push_back({order});
        Refresh(static_cast<int>(_actors.size()) - 1);
    }
    void Apply(const std::vector<Action>& actions) {
        for (const Action& a : actions) {
            if (a.act == Act::Spawn) {
                Spawn(a.order);
                continue;
            }
            // The reference holds because nothing below grows _actors; Spawn, which does, has
            // already moved on.
            Actor& t = _actors[static_cast<std::size_t>(a.target)];
            if (t.pending) continue;
            switch (a.act) {
            case Act::Toggle:
                t.enabled = !t.enabled;
                Refresh(a.target);
                break;
            case Act::ToggleObject:
                t.active = !t.active;
                Refresh(a.target);
                break;
            case Act::Flicker:
            case Act::FlickerObject:
                // Both halves go through Refresh, so a started actor leaves the list and returns
                // to its place. One that flickers itself at index 3 sets the cursor back to 2,
                // returns at 3 beyond the cursor, and is updated again in this frame.
                for (int twice = 0; twice < 2; ++twice) {
                    bool& flag = a.act == Act::Flicker ? t.enabled : t.active;
                    flag = !flag;
                    Refresh(a.target);
                }
                break;
            case Act::Destroy:
                // Only a running and started actor is in the list. One still waiting to start is
                // dropped by Tick, and the record stays so that ids keep matching indexes.
                if (t.running && t.started) Remove(a.target);
                t.pending = true;
                break;
            case Act::Spawn:
            case Act::None:
                break;
            }
        }
    }
    void Tick() {
        // Starts come before the walk, so an actor spawned during the walk waits for the next
        // frame.
        while (!_startQueue.empty()) {
            std::vector<int> batch;
            batch.swap(_startQueue);
            std::stable_sort(batch.begin(), batch.end(), [&](int a, int b) { return Before(a, b); });
            for (int id : batch) {
                Actor& a = _actors[static_cast<std::size_t>(id)];
                // Cleared even when the actor is off and does not start, so that switching it on
                // later queues it again.
                a.queued = false;
                if (a.running && !a.started && !a.pending) {
                    a.started = true;
                    Insert(id);
                    journal.push_back("S" + std::to_string(id));
                }
            }
        }
        _walking = true;
        // The cursor is signed because removing index 0 while standing on it gives -1, which the
        // loop's step brings back to 0.
        for (_cursor = 0; _cursor < static_cast<int>(_list.size()); ++_cursor) {
            const int id = _list[static_cast<std::size_t>(_cursor)];
            journal.push_back("U" + std::to_string(id));
            Apply(_draws.Next(static_cast<int>(_actors.size())));
        }
        _walking = false;
    }
    Draws& draws() { return _draws; }
    int actors() const { return static_cast<int>(_actors.size()); }
    std::vector<std::string> journal;

private:
    struct Actor {
        // Running begins as false, so the first Refresh after a spawn sees a change and queues the
        // actor.
        int order;
        bool enabled = true, active = true, running = false, started = false, queued = false, pending = false;
    };
    bool Before(int a, int b) const {
        const int oa = _actors[static_cast<std::size_t>(a)].order,
                  ob = _actors[static_cast<std::size_t>(b)].order;
        // Equal orders fall back to the id, so the older actor goes first and no two actors tie.
        return oa != ob ? oa < ob : a < b;
    }
    void Refresh(int id) {
        Actor& a = _actors[static_cast<std::size_t>(id)];
        const bool running = a.enabled && a.active;
        // Only the combined state counts: toggling a component while its object is inactive
        // changes nothing here.
        if (running == a.running) return;
        a.running = running;
        if (!a.started) {
            // An actor switched off and on before its start is still queued and must not be added
            // twice.
            if (running && !a.queued) {
                a.queued = true;
                _startQueue.push_back(id);
            }
        } else if (running) {
            Insert(id);
        } else {
            Remove(id);
        }
    }
    void Insert(int id) {
        auto it =
            std::lower_bound(_list.begin(), _list.end(), id, [&](int a, int b) { return Before(a, b); });
        const int at = static_cast<int>(it - _list.begin());
        _list.insert(it, id);
        // An insertion at or before the cursor pushes the current actor one place right. The
        // newcomer is then passed over in this frame, while one placed after the cursor is still
        // reached.
        if (_walking && at <= _cursor) ++_cursor;
    }
    // The id must be in the list, since erasing the end iterator is undefined.
    void Remove(int id) {
        auto it = std::find(_list.begin(), _list.end(), id);
        const int at = static_cast<int>(it - _list.begin());
        _list.erase(it);
        if (_walking && at <= _cursor) --_cursor;
    }

    Draws _draws;
    std::vector<Actor> _actors;
    std::vector<int> _list;
    std::vector<int> _startQueue;
    int _cursor = 0;
    bool _walking = false;
};

class Actor;

// The same actions on a real scene.
struct Stage {
    explicit Stage(std::uint32_t seed) : draws(seed) {}
    void Spawn(int order);
    void Apply(const std::vector<Action>& actions);
    void Tick();
    Draws draws;
    std::vector<Actor*> actors; // null once destroyed
    std::vector<int> doomed;    // destroyed in this frame
    std::vector<std::string> journal;
    // Declared last, so it is destroyed first, while the journal and the stream its actors refer
    // to still exist.
    Scene scene;
};

class Actor : public Component {
public:
    Actor(Stage& stage, int id, int order) : _stage(stage), _id(id), _order(order) {}
    int ExecutionOrder() const override { return _order; }
    void Start() override { _stage.journal.push_back("S" + std::to_string(_id)); }
    void Update() override {
        _stage.journal.push_back("U" + std::to_string(_id));
        _stage.Apply(_stage.draws.Next(static_cast<int>(_stage.actors.size())));
    }

private:
    Stage& _stage;
    int _id;
    int _order;
};

void Stage::Spawn(int order) {
    const int id = static_cast<int>(actors.size());
    // The slot comes first, so the id given to the component is its index in actors, as in the
    // model.
    actors.push_back(nullptr);
    actors.back() = scene.CreateGameObject("actor")->AddComponent<Actor>(*this, id, order);
}

void Stage::Tick() {
    scene.Tick(kFrame);
    // Pointers are kept until the frame has ended; until then Apply recognises these actors by
    // isPendingDestroy.
    for (int id : doomed)
        actors[static_cast<std::size_t>(id)] = nullptr; // gone with the frame's end
    doomed.clear();
}

void Stage::Apply(const std::vector<Action>& actions) {
    for (const Action& a : actions) {
        if (a.act == Act::Spawn) {
            Spawn(a.order);
            continue;
        }
        Actor* t = actors[static_cast<std::size_t>(a.target)];
        // Skips the same targets as the model's pending flag. The action has been drawn already,
        // so the streams stay level.
        if (!t || t->isPendingDestroy()) continue;
        GameObject& object = t->gameObject();
        switch (a.act) {
        case Act::Toggle:
            t->SetEnabled(!t->enabled());
            break;
        case Act::ToggleObject:
            object.SetActive(!object.activeSelf());
            break;
        case Act::Flicker:
            t->SetEnabled(!t->enabled());
            t->SetEnabled(!t->enabled());
            break;
        case Act::FlickerObject:
            object.SetActive(!object.activeSelf());
            object.SetActive(!object.activeSelf());
            break;
        case Act::Destroy:
            Object::Destroy(t);
            doomed.push_back(a.target);
            break;
        case Act::Spawn:
        case Act::None:
            break;
        }
    }
}

// Components switched off, on, off and on again, destroyed and added, all during the walk and between frames:
// every Start and Update comes in the order of the plain sorted list, frame by frame.
TEST(SceneUpdateOrder, InterleavedSwitchesDuringTheWalkKeepThePlainListsOrder) {
    for (std::uint32_t seed : {1u, 7u, 2027u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Time::Reset();
        Model model(seed);
        Stage stage(seed);
        for (int i = 0; i < 20; ++i) {
            // Orders run -1, 0, 1 and round again, so actors 0, 3 and 6 share an order and their
            // ids decide.
            model.Spawn(i % 3 - 1);
            stage.Spawn(i % 3 - 1);
        }
        for (int frame = 0; frame < 40; ++frame) {
            // Between frames too, where nothing walks.
            model.Apply(model.draws().Next(model.actors()));
            stage.Apply(stage.draws.Next(static_cast<int>(stage.actors.size())));
            model.Tick();
            stage.Tick();
            // Stops at the first frame that differs, because after that the two sides draw
            // different actions.
            ASSERT_EQ(stage.journal, model.journal) << "frame " << frame;
        }
        EXPECT_GT(model.journal.size(), 400u); // the walk really did most of the switching
    }
}

} // namespace
