#pragma once
// The panel behind the settings control: the sound and vibration switches (the top bar's, again),
// the player's statistics, and the save as a code to carry to another device or browser. Export saves the
// game first and puts the whole save's code on the clipboard; import reads a pasted code from the clipboard,
// refuses a damaged or foreign one with the reason on the panel and changes nothing, and otherwise asks the
// driver to quit, import (after a backup of the present save) and start afresh on the imported save. A code
// that holds no progress at all would leave a fresh game: it is imported only when Import is tapped again.
// While the save cannot be used (StorageNotice) both are off: the run's fresh game is no one's save.
#include <array>
#include <string>

#include "game/ui/UIPopUpPanel.h"

namespace orbit {
class Button;
class Text;
} // namespace orbit
class StatisticsKeeper;

// A card of the pop-up queue: it waits while another card is up, and an offer made while it is open
// waits for it.
class SettingsPanel : public UIPopUpPanel {
public:
    // --- Scene data ----------------------------------------------------------------------------
    StatisticsKeeper* statistics = nullptr;
    // Time played, money earned, merges, highest ball level, levels won, adverts watched.
    std::array<orbit::Text*, 6> statisticTexts{};
    orbit::Text* messageText = nullptr;   // SaveCodeMessage: what export or import did
    orbit::Text* soundText = nullptr;     // on the sound control: "Sound: on" / "Sound: off"
    orbit::Text* vibrationText = nullptr; // ... "Vibration: on" / "Vibration: off"
    orbit::Button* exportButton = nullptr;
    orbit::Button* importButton = nullptr;
    orbit::Text* analyticsText = nullptr; // AnalyticsSwitch's caption: whether play data is sent

    void OnEnable() override;
    void OpenFromQueue() override;  // activates the panel
    void CloseFromQueue() override; // deactivates it
    // Flip the sound / vibration switch, as the top bar's controls do.
    void OnClickSound();
    void OnClickVibration();
    void OnClickExport();
    void OnClickImport();
    // The player's analytics switch: off, nothing leaves the device (the publisher layer keeps it).
    void OnClickAnalytics();
    static constexpr const char* kAnalyticsOnText = "Share play data: On";
    static constexpr const char* kAnalyticsOffText = "Share play data: Off";

    void ShowStatistics();
    void ShowSwitches();

private:
    void Say(const std::string& message);

    std::string _emptyCodeShown; // the code without progress the panel asked about
    void ShowAnalytics();
};
