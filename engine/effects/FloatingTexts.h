#pragma once
// Texts that grow for a moment and go, with no object of their own (the figure of every credited
// pass): plain records the renderer draws, so a busy level makes no objects, tweens or routines
// for them. SceneSystem, phase EndOfFrame: a text goes at the end of the frame its life is over.
//
// A text sits at a point of its holder's space and is drawn while the holder is active, its
// height the look's character size times the holder's scale times its own, which goes from the
// look's scale to `toScale` over its life with an ease, in scaled time. It goes early with its
// holder, or when its owner takes its texts back.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/SceneSystem.h"
#include "engine/Vector3.h"
#include "engine/tween/Ease.h"

namespace orbit {

class GameObject;
class Prefab;
class Transform;

class FloatingTexts : public SceneSystem {
public:
    // What a template's TextMesh looks like, read once per template.
    struct Look {
        Color color = Color::White();
        float characterSize = 0.1f; // world height of a line at scale 1
        float scale = 1.0f;         // the template root's own (uniform) scale
        Vector3 localPosition;      // the template root's own position
    };
    struct Text {
        Ref<GameObject> holder;
        Vector3 localPosition; // in the holder's space
        std::string text;
        Look look;
        float toScale = 1.0f;
        Ease ease = Ease::Linear;
        float life = 0.5f;    // seconds of growth; then it goes
        double shownAt = 0.0; // scaled time
        const void* owner = nullptr;
    };

    // Shows `text` under `holder` with the look of `prefab`'s TextMesh, at the template's position
    // with its z replaced by `z`, growing to `toScale` over `life` seconds; on the live scene's.
    static void Show(const Prefab& prefab, Transform& holder, float z, std::string text, float toScale,
                     float life, Ease ease, const void* owner);
    void Add(Text text);
    // Drops the texts of `owner` now.
    void TakeBack(const void* owner);

    const std::vector<Text>& shown() const { return _texts; }
    // The text's present scale (times the look's character size and the holder's scale: its height).
    static float ScaleNow(const Text& text);
    // Where the text is now in the world; false while its holder is gone or inactive.
    static bool PlaceNow(const Text& text, Vector3& world);

    // Read once per template, which must live as long as the scene shows its texts.
    const Look& LookOf(const Prefab& prefab);

    FramePhase phase() const override { return FramePhase::EndOfFrame; }
    void Step(Scene& scene) override;

private:
    std::vector<Text> _texts; // in no particular order
    std::unordered_map<const Prefab*, Look> _looks;
};

} // namespace orbit
