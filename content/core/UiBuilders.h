#pragma once
// Small builders every screen of the content uses to lay out widgets.
#include <string>

#include "engine/Color.h"
#include "engine/Vector2.h"

namespace orbit {
class GameObject;
class Image;
class Scene;
class Text;
} // namespace orbit

// Room kept free at the window's edges (canvas units): the status bar and rounded corners at the
// top, the home bar at the bottom. What anchors to an edge stays this far inside it. Held sideways,
// the notch and the corners come to the sides and the status bar goes.
namespace SafeArea {
constexpr float kTop = 40.0f;
constexpr float kBottom = 70.0f;
constexpr float kWideTop = 4.0f;
constexpr float kWideBottom = 40.0f;
constexpr float kWideSide = 60.0f;
} // namespace SafeArea

// The row of upgrade buttons along the bottom edge (canvas units above it).
namespace UpgradeRow {
constexpr float kHeight = 260.0f;
constexpr float kCentre = SafeArea::kBottom + 60.0f + kHeight / 2;
constexpr float kTop = kCentre + kHeight / 2; // what covers the screen from above stops here
} // namespace UpgradeRow

// Wider than tall, the six buttons stand in two rows of three in the bottom-right corner (under the
// right thumb), the boosters over them; the room left of them is the systems'.
namespace UpgradeBlock {
constexpr int kColumns = 3;
constexpr float kColumnPitch = 176.0f;
constexpr float kRowPitch = 262.0f;
constexpr float kWidth = kColumns * kColumnPitch + 12.0f;
constexpr float kHeight = 2 * kRowPitch;
constexpr float kLeft = kWidth + SafeArea::kWideSide; // from the right edge: what covers the room stops here
constexpr float kRoomX = -kLeft / 2;                  // the middle of the room, from the screen's centre
} // namespace UpgradeBlock

// The top bar of a screen wider than tall: one slim line across, under the window's top edge, with
// the settings gear at its left end and the sound and vibration switches at its right end.
namespace WideTopBar {
constexpr float kHeight = 126.0f;
constexpr float kCentreY = -SafeArea::kWideTop - kHeight / 2; // from the top edge
constexpr float kControlSize = 122.0f;                        // the gear and each switch: 44 px on a phone
} // namespace WideTopBar

// Colours the screens share.
namespace UiColors {
constexpr orbit::Color kGo{0.09f, 0.47f, 0.2f, 1.0f}; // go-ahead controls: white labels read at 5:1 on it
} // namespace UiColors

// A widget object with both anchors at `anchor` (0 ... 1 of the parent), a size and an offset.
orbit::GameObject* UiObject(orbit::Scene& scene, const std::string& name, orbit::GameObject* parent,
                            orbit::Vector2 anchor, orbit::Vector2 size, orbit::Vector2 position = {});
// A widget object anchored at its parent's centre.
orbit::GameObject* UIObjectAt(orbit::Scene& scene, const std::string& name, orbit::GameObject* parent,
                              orbit::Vector2 position, orbit::Vector2 size);
// A widget object anchored at the middle of its parent's top edge (y < 0 is below it) or bottom edge.
orbit::GameObject* UIObjectAtTop(orbit::Scene& scene, const std::string& name, orbit::GameObject* parent,
                                 orbit::Vector2 position, orbit::Vector2 size);
orbit::GameObject* UIObjectAtBottom(orbit::Scene& scene, const std::string& name, orbit::GameObject* parent,
                                    orbit::Vector2 position, orbit::Vector2 size);
// Where the object goes on a screen wider than tall: both anchors at `anchor`, pivot in the middle.
void InLandscape(orbit::GameObject& object, orbit::Vector2 anchor, orbit::Vector2 size,
                 orbit::Vector2 position, float scale = 1.0f);
orbit::Image* AddImage(orbit::GameObject& object, const std::string& sprite,
                       orbit::Color color = orbit::Color::White());
// A text widget anchored at its parent's centre.
orbit::Text* Label(orbit::Scene& scene, const std::string& name, orbit::GameObject* parent,
                   orbit::Vector2 position, orbit::Vector2 size, const std::string& text, int fontSize,
                   bool bold = false);
