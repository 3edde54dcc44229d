/*
 * Describes the running game as one line of JSON and finds the text of a label by its object's
 * name. State reads a snapshot from the scene and gives it to Line, which works from that snapshot
 * alone and so needs no scene.
 */
#include "app/core/StatePrinter.h"

#include <nlohmann/json.hpp>

#include "app/core/GameState.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

using namespace orbit;
using Json = nlohmann::ordered_json;

// The ordered JSON type keeps keys as they are inserted, so the order of these assignments is the
// order in the output. Moving one changes the line that tools read.
std::string StatePrinter::Line(const GameState& state) {
    Json out = Json::object();
    out["frame"] = state.frame;
    out["time"] = state.time;
    out["money"] = state.money;
    out["levelIndex"] = state.levelIndex;
    out["levelNumber"] = state.levelNumber;
    out["levelId"] = state.levelId;
    out["levelStarted"] = state.levelStarted;
    out["incomeFactor"] = state.incomeFactor;
    out["screens"] = Json{{"start", state.startScreen}, {"inGame", state.inGame}, {"win", state.winScreen}};
    // Created as an array, so a game without systems prints [] and not null.
    Json systems = Json::array();
    for (const GameStateSystem& s : state.systems)
        systems.push_back(Json{{"active", s.active},
                               {"ballLevels", s.ballLevels},
                               {"ringCount", s.ringCount},
                               {"ringLevel", s.ringLevel}});
    out["systems"] = systems;
    Json buttons = Json::object();
    // Buttons are keyed by name. If two share one, the later values replace the earlier.
    for (const GameStateButton& b : state.buttons)
        buttons[b.name] = Json{{"active", b.active},
                               {"level", b.level},
                               {"price", b.price},
                               {"interactable", b.interactable},
                               {"sealed", b.sealed}};
    out["buttons"] = buttons;
    return out.dump();
}

std::string StatePrinter::State(Scene& scene) {
    return Line(GameState::Read(scene));
}

bool StatePrinter::LabelText(Scene& scene, const std::string& name, std::string& text) {
    GameObject* object = scene.Find(name);
    if (!object) return false;
    Text* label = object->GetComponent<Text>();
    // The object's own label is preferred; the children are searched when it is absent or
    // inactive. The result is checked again below, and `text` stays untouched on failure.
    if (!label || !label->isActiveAndEnabled()) label = object->GetComponentInChildren<Text>();
    if (!label || !label->isActiveAndEnabled()) return false;
    text = label->text;
    return true;
}
