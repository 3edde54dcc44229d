#pragma once
// The panel behind the settings control: the player's statistics, and the save as a code to carry
// to another device or browser. Export saves the game first and puts the whole save's code on the
// clipboard; import reads a pasted code from the clipboard, refuses a damaged or foreign one with
// the reason on the panel and changes nothing, and otherwise asks the driver to quit, import
// (after a backup of the present save) and start afresh on the imported save.
#include <array>
#include <string>

#include "game/ui/popups/UIPopUpPanel.h"

namespace orbit {
class Text;
}
class StatisticsKeeper;

// A card of the pop-up queue: it waits while another card is up, and an offer made while it is open
// waits for it.
class SettingsPanel : public UIPopUpPanel {
public:
    // --- Scene data ----------------------------------------------------------------------------
    StatisticsKeeper* statistics = nullptr;
    // Time played, money earned, merges, highest ball level, levels won, adverts watched.
    std::array<orbit::Text*, 6> statisticTexts{};
    orbit::Text* messageText = nullptr; // SaveCodeMessage: what export or import did

    void OnEnable() override;
    void OpenFromQueue() override;  // activates the panel
    void CloseFromQueue() override; // deactivates it
    void OnClickExport();
    void OnClickImport();

    void ShowStatistics();

private:
    void Say(const std::string& message);
};
