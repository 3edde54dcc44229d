#pragma once
// The away-and-back pop-ups: "While you were away" (OfflinePanel) with its collect and double
// controls, on a canvas of its own above the booster pop-ups.
namespace orbit {
class Scene;
}
class OfflinePanel;

OfflinePanel* BuildOfflinePanel(orbit::Scene& scene);
