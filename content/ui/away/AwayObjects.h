#pragma once
// Away and back: the "While you were away" pop-up (OfflinePanel) with its collect and double
// controls, and the settings control with its panel of statistics and save codes (SettingsPanel),
// each on a canvas of its own above the booster pop-ups.
namespace orbit {
class Scene;
}
class OfflinePanel;
class SettingsPanel;
class StatisticsKeeper;

OfflinePanel* BuildOfflinePanel(orbit::Scene& scene);
SettingsPanel* BuildSettingsPanel(orbit::Scene& scene, StatisticsKeeper& statistics);
