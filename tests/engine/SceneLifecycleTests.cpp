/*
 * Checks the order in which a Scene calls its components' lifecycle methods and how it handles
 * activation, destruction, loading and the root list. Recorder components write each call to one
 * journal, which the tests compare as a whole and often clear first to drop the calls made during
 * setup. Creating, enabling and activating take effect inside the call, while Start and Update
 * need a Tick. Destroy takes effect at the end of a frame, so those tests tick before looking.
 * Time is reset before each test so that frame counts start afresh.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Scene.h"
#include "engine/Time.h"

using namespace orbit;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Appends every lifecycle call to a shared journal, tagged with its name.
class Recorder : public Component {
public:
    // The journal is held by reference and is written to even during destruction, so it has to
    // outlive the component.
    Recorder(std::vector<std::string>& journal, std::string tag, int order = 0)
        : _journal(journal), _tag(std::move(tag)), _order(order) {}
    // Lower values go first, whatever the order in which the components were added.
    int ExecutionOrder() const override { return _order; }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const char* what) { _journal.push_back(_tag + "." + what); }
    std::vector<std::string>& _journal;
    std::string _tag;
    int _order;
};

class SceneLifecycle : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    std::vector<std::string> journal; // outlives the scene, whose teardown still reports
    Scene scene;
};

TEST_F(SceneLifecycle, AddComponentOnActiveObjectWakesAndEnablesInsideTheCall) {
    GameObject* go = scene.CreateGameObject("a");
    go->AddComponent<Recorder>(journal, "a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

TEST_F(SceneLifecycle, StartRunsOnceBeforeTheFirstUpdate) {
    scene.CreateGameObject("a")->AddComponent<Recorder>(journal, "a");
    // Drops the Awake and OnEnable entries that AddComponent has already caused.
    journal.clear();
    scene.Tick(kFrame);
    scene.Tick(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.Update", "a.Update"}));
}

TEST_F(SceneLifecycle, BuildRunsAwakeAndEnableInExecutionOrderThenStartsInOrder) {
    // The components are added as 5, -10, 0 on two objects and wake as -10, 0, 5, so nothing is
    // woken until the whole prefab has been built.
    Prefab prefab("level", [&](GameObject& root) {
        root.AddComponent<Recorder>(journal, "late", 5);
        scene.CreateGameObject("child", &root)->AddComponent<Recorder>(journal, "first", -10);
        root.AddComponent<Recorder>(journal, "middle", 0);
    });
    scene.Instantiate(prefab);
    // Awake and OnEnable come as a pair for one component before the next is woken; they are not
    // two separate passes.
    EXPECT_EQ(journal, (std::vector<std::string>{"first.Awake", "first.OnEnable", "middle.Awake",
                                                 "middle.OnEnable", "late.Awake", "late.OnEnable"}));
    journal.clear();
    scene.Tick(kFrame);
    // Here there are two passes: the last Start comes before the first Update.
    EXPECT_EQ(journal, (std::vector<std::string>{"first.Start", "middle.Start", "late.Start", "first.Update",
                                                 "middle.Update", "late.Update"}));
}

TEST_F(SceneLifecycle, ComponentAddedDuringUpdateActsFromTheNextFrame) {
    struct Spawner : Component {
        std::vector<std::string>* journal = nullptr;
        // Limits the spawning to the first Update, so the second tick shows only what the late
        // component does.
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            scene().CreateGameObject("late")->AddComponent<Recorder>(*journal, "late");
        }
    };
    // The journal is set after AddComponent has returned, which is early enough because only
    // Update uses it.
    scene.CreateGameObject("spawner")->AddComponent<Spawner>()->journal = &journal;
    scene.Tick(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    journal.clear();
    scene.Tick(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Start", "late.Update"}));
}

TEST_F(SceneLifecycle, SwitchesDuringTheUpdateWalkFollowTheFrameOrder) {
    // One Update switches components before and after it, destroys a later one and stops itself:
    // those behind it wait for the next frame, those ahead run now, the next one is not skipped.
    struct Switcher : Component {
        std::vector<Component*> enable, disable;
        Component* destroy = nullptr;
        void Update() override {
            // Without a target the first tick passes with no switching, which lets the other
            // components get their Start out of the way.
            if (!destroy) return;
            for (Component* c : enable)
                c->SetEnabled(true);
            for (Component* c : disable)
                c->SetEnabled(false);
            Object::Destroy(destroy);
            // Leaves the list of running components while that list is being walked; the walk must
            // still reach the components behind it.
            SetEnabled(false);
        }
    };
    auto add = [&](const char* tag) {
        return scene.CreateGameObject(tag)->AddComponent<Recorder>(journal, tag);
    };
    Recorder* a = add("a");
    auto* sw = scene.CreateGameObject("sw")->AddComponent<Switcher>();
    Recorder* b = add("b");
    Recorder* c = add("c");
    Recorder* d = add("d");
    add("e");
    // Uses up the Start calls, so none appear in the journals compared below.
    scene.Tick(kFrame);
    a->SetEnabled(false);
    c->SetEnabled(false);
    sw->enable = {a, c};
    sw->disable = {b};
    sw->destroy = d;
    journal.clear();
    scene.Tick(kFrame);
    // a lies before the switcher and misses its turn, while c lies after it and updates in this
    // frame. b is disabled before its turn. d no longer updates once it is marked, but its
    // OnDisable and OnDestroy wait until e has run.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnEnable", "c.OnEnable", "b.OnDisable", "c.Update",
                                                 "e.Update", "d.OnDisable", "d.OnDestroy"}));
    journal.clear();
    scene.Tick(kFrame);
    // a now has its turn, and the switcher, b and d are out.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "c.Update", "e.Update"}));
}

TEST_F(SceneLifecycle, InactiveObjectDefersAwakeUntilActivated) {
    GameObject* parent = scene.CreateGameObject("parent");
    parent->SetActive(false);
    GameObject* child = scene.CreateGameObject("child", parent);
    child->AddComponent<Recorder>(journal, "c");
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    // Activating the parent is enough, though the recorder sits on its child: what counts is being
    // active in the whole hierarchy.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    parent->SetActive(true);
    // Awake does not repeat on the second activation; only the enable and disable pair does.
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
}

TEST_F(SceneLifecycle, DisabledComponentSkipsUpdateAndStartsWhenEnabled) {
    auto* r = scene.CreateGameObject("a")->AddComponent<Recorder>(journal, "a");
    // Disabled before any tick, so Start is still owed and comes in the first frame in which the
    // component is enabled.
    r->SetEnabled(false);
    scene.Tick(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    journal.clear();
    r->SetEnabled(true);
    scene.Tick(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(SceneLifecycle, DestroyIsDeferredToTheEndOfTheFrameAndRefsReadEmpty) {
    GameObject* go = scene.CreateGameObject("a");
    auto* r = go->AddComponent<Recorder>(journal, "a");
    GameObject* child = scene.CreateGameObject("child", go);
    Ref<GameObject> goRef(go), childRef(child);
    Ref<Recorder> recRef(r);
    scene.Tick(kFrame);
    journal.clear();
    Object::Destroy(go);
    EXPECT_TRUE(goRef); // still there until the frame ends
    // A search already skips an object marked for destruction, although references to it still
    // hold.
    EXPECT_EQ(scene.Find("a"), nullptr);
    scene.Tick(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(goRef);
    // The child was never destroyed by name; it goes with its parent, as the component does.
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recRef);
    EXPECT_EQ(recRef.Get(), nullptr);
}

// Destroys its own object at once from Update and then goes on using itself, as a careless script
// would: destroyed right there, the rest of its Update would run on freed memory.
class SelfDestroyer : public Component {
public:
    void Update() override {
        // During a frame this only marks the object, so the next line still reads a live one.
        scene().DestroyImmediate(&gameObject());
        _name = gameObject().name() + " after";
    }

private:
    std::string _name;
};

TEST_F(SceneLifecycle, DestroyImmediateDuringAFrameWarnsAndWaitsForTheFrameEnd) {
    GameObject* go = scene.CreateGameObject("careless");
    go->AddComponent<SelfDestroyer>();
    Ref<GameObject> ref(go);
    LogCapture log;
    scene.Tick(kFrame);
    EXPECT_FALSE(ref);
    // Exactly one line is expected, so the warning must neither repeat nor come with others, and
    // it has to name the object.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].text.find("\"careless\""), std::string::npos) << log.Lines()[0].text;

    GameObject* later = scene.CreateGameObject("later");
    Ref<GameObject> laterRef(later);
    scene.DestroyImmediate(later); // between frames: at once, silently
    EXPECT_FALSE(laterRef);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(SceneLifecycle, DelayedDestroyFollowsScaledTime) {
    Ref<GameObject> ref(scene.CreateGameObject("a"));
    Object::Destroy(ref.Get(), 1.0f);
    // After 59 of the 60 frames that make one second, the object must still exist.
    for (int i = 0; i < 59; ++i)
        scene.Tick(kFrame);
    EXPECT_TRUE(ref);
    scene.Tick(kFrame);
    EXPECT_FALSE(ref);
}

TEST_F(SceneLifecycle, PauseAndQuitReachOnlyRunningComponents) {
    scene.CreateGameObject("on")->AddComponent<Recorder>(journal, "on");
    GameObject* off = scene.CreateGameObject("off");
    off->AddComponent<Recorder>(journal, "off");
    // The component has been awake and enabled before, so it is the inactive object that keeps it
    // from getting the messages.
    off->SetActive(false);
    journal.clear();
    scene.SendApplicationPause(true);
    scene.SendApplicationPause(false);
    scene.SendApplicationQuit();
    EXPECT_EQ(journal, (std::vector<std::string>{"on.Pause", "on.Resume", "on.Quit"}));
}

TEST_F(SceneLifecycle, SceneLoadReplacesObjectsButKeepsSurvivors) {
    scene.SetBuildList(
        {{"Loading", [&](Scene& s) { s.CreateGameObject("loader")->AddComponent<Recorder>(journal, "l"); }},
         {"Game", [&](Scene& s) { s.CreateGameObject("game")->AddComponent<Recorder>(journal, "g"); }}});
    scene.LoadScene(0);
    GameObject* keeper = scene.CreateGameObject("keeper");
    // The keeper was created after the first scene was built and would otherwise be unloaded with
    // the loader.
    scene.DontDestroyOnLoad(keeper);
    journal.clear();
    scene.LoadScene("Game");
    // The old objects are torn down before the new scene is built, and both happen inside
    // LoadScene, without a tick.
    EXPECT_EQ(journal, (std::vector<std::string>{"l.OnDisable", "l.OnDestroy", "g.Awake", "g.OnEnable"}));
    EXPECT_EQ(scene.activeSceneIndex(), 1);
    EXPECT_EQ(scene.activeSceneName(), "Game");
    EXPECT_NE(scene.Find("keeper"), nullptr);
    EXPECT_EQ(scene.Find("loader"), nullptr);
}

TEST_F(SceneLifecycle, AsyncLoadWaitsAtNinetyPercentUntilActivationIsAllowed) {
    scene.SetBuildList({{"Loading", [](Scene&) {}}, {"Game", [](Scene& s) { s.CreateGameObject("game"); }}});
    scene.SetAsyncLoadSeconds(0.5);
    AsyncOperation* op = scene.LoadSceneAsync(1);
    op->allowSceneActivation = false;
    // Two seconds, four times the load time set above, so only the flag still holds the load back.
    for (int i = 0; i < 120; ++i)
        scene.Tick(kFrame);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    op->allowSceneActivation = true;
    // One tick is enough after the flag is set: the scene is built and the operation done in the
    // same frame.
    scene.Tick(kFrame);
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(scene.Find("game"), nullptr);
}

TEST_F(SceneLifecycle, ReparentingUnderAnInactiveParentDisables) {
    GameObject* a = scene.CreateGameObject("a");
    a->AddComponent<Recorder>(journal, "a");
    GameObject* hidden = scene.CreateGameObject("hidden");
    hidden->SetActive(false);
    journal.clear();
    a->transform().SetParent(&hidden->transform());
    // SetParent itself disables the component, since no tick has run since the journal was
    // cleared.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable"}));
    EXPECT_FALSE(a->activeInHierarchy());
}

// Roots leave and rejoin (pooled copies do it every pass): the others keep their order, a rejoining
// root goes last, and sibling indices, moves and searches see the list without gaps.
TEST_F(SceneLifecycle, RootsKeepTheirOrderAsOthersLeaveAndRejoin) {
    auto names = [this] {
        std::string out;
        for (GameObject* root : scene.roots())
            out += root->name();
        return out;
    };
    GameObject* holder = scene.CreateGameObject("h");
    GameObject* objects[4];
    for (int i = 0; i < 4; ++i)
        objects[i] = scene.CreateGameObject(std::string(1, static_cast<char>('a' + i)));
    objects[1]->transform().SetParent(&holder->transform());
    objects[2]->transform().SetParent(&holder->transform());
    // With b and c gone the roots are h, a, d, so d moves up to index 2 and no gap is counted.
    EXPECT_EQ(objects[3]->transform().GetSiblingIndex(), 2);
    objects[1]->transform().SetParent(nullptr);
    scene.DestroyImmediate(objects[0]);
    // b rejoined behind d, giving h, a, d, b, and a was then destroyed at once because no frame is
    // running.
    EXPECT_EQ(names(), "hdb");
    objects[3]->transform().SetSiblingIndex(0);
    EXPECT_EQ(names(), "dhb");
    objects[2]->transform().SetParent(nullptr);
    // c rejoins behind d, h and b, at index 3.
    EXPECT_EQ(objects[2]->transform().GetSiblingIndex(), 3);
    EXPECT_EQ(scene.FindIncludingInactive("d"), objects[3]);
    EXPECT_EQ(scene.Find("c"), objects[2]);
}

TEST_F(SceneLifecycle, RepeatingInvokeFollowsItsFirstDelayThenItsInterval) {
    struct Saver : Component {
        std::vector<int> frames;
        void OnEnable() override {
            // Started at time zero, when the component is added: the first call comes after 1 s in
            // frame 60, and the next ones follow 0.5 s or 30 frames apart, in 90 and 120.
            InvokeRepeating([this] { frames.push_back(Time::frameCount()); }, 1.0f, 0.5f);
        }
    };
    auto* saver = scene.CreateGameObject("saver")->AddComponent<Saver>();
    for (int i = 0; i < 120; ++i)
        scene.Tick(kFrame);
    EXPECT_EQ(saver->frames, (std::vector<int>{60, 90, 120}));
}

} // namespace
