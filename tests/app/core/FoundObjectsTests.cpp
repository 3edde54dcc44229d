#include <gtest/gtest.h>

#include "app/core/FoundObjects.h"
#include "engine/GameObject.h"

using namespace orbit;

namespace {
struct Marker : Component {};
} // namespace

// The kept answer must be the walk's answer after every kind of change a look can miss: a component
// on a new object, one added to an object already there, an inactive one, one destroyed.
TEST(FoundObjects, AnswersAsAFreshWalkAfterObjectsComeAndGo) {
    Scene scene;
    GameObject* first = scene.CreateGameObject("First");
    first->AddComponent<Marker>();
    GameObject* hidden = scene.CreateGameObject("Hidden");
    hidden->AddComponent<Marker>();
    hidden->SetActive(false);

    FoundObjects<Marker> found;
    EXPECT_EQ(found.In(scene), scene.FindObjectsOfType<Marker>(true));
    EXPECT_EQ(found.In(scene).size(), 2u);

    scene.CreateGameObject("Child", first)->AddComponent<Marker>();
    EXPECT_EQ(found.In(scene), scene.FindObjectsOfType<Marker>(true));
    EXPECT_EQ(found.In(scene).size(), 3u);

    first->AddComponent<Marker>();
    EXPECT_EQ(found.In(scene), scene.FindObjectsOfType<Marker>(true));
    EXPECT_EQ(found.In(scene).size(), 4u);

    scene.DestroyImmediate(hidden);
    EXPECT_EQ(found.In(scene), scene.FindObjectsOfType<Marker>(true));
    EXPECT_EQ(found.In(scene).size(), 3u);

    Scene other; // another scene is walked on its own
    EXPECT_TRUE(found.In(other).empty());
}
