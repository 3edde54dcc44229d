/*
 * Checks when a button's click runs its listeners and when it is refused. The fixture puts one
 * button below a root object, and listeners append to a shared journal, so both the order and the
 * number of calls can be read from one vector. The tests call Click directly, without pointer
 * input or a canvas.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using namespace orbit;

namespace {

struct Listener {
    std::vector<std::string>* journal;
    std::string tag;
    void OnClick() { journal->push_back(tag); }
};

class ButtonClicks : public ::testing::Test {
public: // the case table reaches into the fixture
    void SetUp() override {
        root = scene.CreateGameObject("Root");
        go = scene.CreateGameObject("Button", root);
        // The image has to exist before the button is added, because the button looks for its
        // targetGraphic on Awake.
        go->AddComponent<Image>();
        button = go->AddComponent<Button>();
        first = {&journal, "first"};
        second = {&journal, "second"};
    }
    Scene scene;
    GameObject* root = nullptr;
    GameObject* go = nullptr;
    Button* button = nullptr;
    std::vector<std::string> journal;
    Listener first, second;
};

TEST_F(ButtonClicks, ListenersRunInTheOrderAdded) {
    button->onClick.Add(&first, &Listener::OnClick);
    button->onClick.AddListener([this] { journal.push_back("lambda"); });
    button->onClick.Add(&second, &Listener::OnClick);
    EXPECT_TRUE(button->Click());
    EXPECT_EQ((std::vector<std::string>{"first", "lambda", "second"}), journal);
}

TEST_F(ButtonClicks, RemovedListenersNoLongerRun) {
    button->onClick.Add(&first, &Listener::OnClick);
    ListenerId id = button->onClick.AddListener([this] { journal.push_back("lambda"); });
    button->onClick.Add(&second, &Listener::OnClick);
    // Bound methods are removed by the same object and method pair they were added with, lambdas
    // by the id that AddListener returned.
    button->onClick.Remove(&first, &Listener::OnClick);
    button->onClick.RemoveListener(id);
    button->Click();
    EXPECT_EQ(std::vector<std::string>{"second"}, journal);

    journal.clear();
    button->onClick.RemoveAllListeners();
    EXPECT_TRUE(button->Click()); // clickable, just nobody listens
    EXPECT_TRUE(journal.empty());
}

// Each row blocks the click in one way, then undoes it and clicks again. The second click proves
// that the row's own change caused the refusal and leaves a working button for the next row.
TEST_F(ButtonClicks, ButtonsThatCannotBeClickedRunNothing) {
    button->onClick.Add(&first, &Listener::OnClick);
    struct Case {
        const char* what;
        void (*apply)(ButtonClicks&);
        void (*undo)(ButtonClicks&);
    };
    const Case cases[] = {
        {"not interactable", [](ButtonClicks& t) { t.button->interactable = false; },
         [](ButtonClicks& t) { t.button->interactable = true; }},
        {"own object inactive", [](ButtonClicks& t) { t.go->SetActive(false); },
         [](ButtonClicks& t) { t.go->SetActive(true); }},
        {"parent inactive", [](ButtonClicks& t) { t.root->SetActive(false); },
         [](ButtonClicks& t) { t.root->SetActive(true); }},
        {"component disabled", [](ButtonClicks& t) { t.button->SetEnabled(false); },
         [](ButtonClicks& t) { t.button->SetEnabled(true); }},
        {"group above not interactable",
         [](ButtonClicks& t) { t.root->AddComponent<CanvasGroup>()->interactable = false; },
         [](ButtonClicks& t) {
             Object::Destroy(t.root->GetComponent<CanvasGroup>());
             // Runs a frame after Destroy so that the group is gone before the click that must
             // succeed.
             t.scene.Tick(1.0 / 60);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.apply(*this);
        EXPECT_FALSE(button->Click());
        EXPECT_TRUE(journal.empty());
        c.undo(*this);
        EXPECT_TRUE(button->Click());
        // Exactly one entry also shows that the refused click was not queued and delivered later.
        EXPECT_EQ(1u, journal.size());
        journal.clear();
    }
}

TEST_F(ButtonClicks, DisabledTintFollowsInteractability) {
    EXPECT_EQ(go->GetComponent<Image>(), button->targetGraphic); // picked up on Awake
    button->interactable = false;
    EXPECT_EQ(button->disabledColor, button->CurrentTint());
    Color drawn = go->GetComponent<Image>()->EffectiveColor();
    // Compares alpha alone, so the red, green and blue of the drawn colour are not covered here.
    EXPECT_FLOAT_EQ(button->disabledColor.a, drawn.a);
}

} // namespace
