/*
 * Keeps the current scene's floating texts as records in one vector. Show fills a record from the
 * template's cached look and hands it to Add, which stamps the time; ScaleNow and PlaceNow then
 * derive size and position from that record on demand, storing nothing. Step removes the texts
 * that are over or have lost their holder.
 */
#include "engine/effects/FloatingTexts.h"

#include <algorithm>
#include <cstddef>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/effects/TextMesh.h"

namespace orbit {

namespace {
// A hair of slack so that n frames of 1/60 reach a life of n/60 despite rounding.
constexpr double kSlack = 1e-6;
} // namespace

void FloatingTexts::Show(const Prefab& prefab, Transform& holder, float z, std::string text, float toScale,
                         float life, Ease ease, const void* owner) {
    Scene* scene = Scene::Current();
    if (!scene) return;
    FloatingTexts& texts = scene->GetSystem<FloatingTexts>();
    Text shown;
    shown.look = texts.LookOf(prefab);
    shown.holder = &holder.gameObject();
    shown.localPosition = Vector3(shown.look.localPosition.x, shown.look.localPosition.y, z);
    shown.text = std::move(text);
    shown.toScale = toScale;
    shown.life = life;
    shown.ease = ease;
    shown.owner = owner;
    texts.Add(std::move(shown));
}

void FloatingTexts::Add(Text text) {
    text.shownAt = Time::timeAsDouble();
    _texts.push_back(std::move(text));
}

void FloatingTexts::TakeBack(const void* owner) {
    // Matches by pointer value alone, so a null owner takes back every text that was shown without
    // one.
    std::erase_if(_texts, [owner](const Text& t) { return t.owner == owner; });
}

float FloatingTexts::ScaleNow(const Text& text) {
    const double age = Time::timeAsDouble() - text.shownAt;
    // A life of zero or less counts as fully grown. Otherwise, with life 0.5 and age 0.25, t is
    // 0.5, and a linear ease from scale 1 to 2 gives 1.5.
    const float t = text.life > 0.0f ? static_cast<float>(age / text.life) : 1.0f;
    return text.look.scale + (text.toScale - text.look.scale) * Evaluate(text.ease, t);
}

bool FloatingTexts::PlaceNow(const Text& text, Vector3& world) {
    GameObject* holder = text.holder.Get();
    if (!holder || !holder->activeInHierarchy()) return false;
    world = holder->transform().TransformPoint(text.localPosition);
    return true;
}

const FloatingTexts::Look& FloatingTexts::LookOf(const Prefab& prefab) {
    auto it = _looks.find(&prefab);
    if (it != _looks.end()) return it->second;
    Look look;
    if (Scene* scene = Scene::Current()) {
        GameObject* sample = scene->Instantiate(prefab);
        // A template without a TextMesh on its root keeps the default colour and character size,
        // yet its scale and position are still read below.
        if (const TextMesh* mesh = sample->GetComponent<TextMesh>()) {
            look.color = mesh->color;
            look.characterSize = mesh->characterSize;
        }
        look.scale = sample->transform().localScale().y;
        look.localPosition = sample->transform().localPosition();
        sample->SetActive(false); // a sample only: never drawn, gone at the end of the frame
        scene->Destroy(sample);
    }
    return _looks.emplace(&prefab, look).first->second;
}

void FloatingTexts::Step(Scene&) {
    const double now = Time::timeAsDouble() + kSlack;
    // The last one takes a gone one's place: a frame moves one text per text gone, not every one after it.
    for (std::size_t i = 0; i < _texts.size();) {
        const Text& t = _texts[i];
        // Shown at 2.0 with life 0.5, a text goes once scaled time plus the slack reaches 2.5. The
        // index stays put after a removal, so the record moved in is tested in the same pass.
        if (t.shownAt + t.life > now && t.holder) {
            ++i;
            continue;
        }
        // The last record is just popped, never moved onto itself.
        if (i + 1 < _texts.size()) _texts[i] = std::move(_texts.back());
        _texts.pop_back();
    }
}

} // namespace orbit
