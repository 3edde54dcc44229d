#pragma once
// The panel behind the settings control: the player's statistics, and the save as a code to carry
// to another device or browser. Export saves the game first and puts the whole save's code on the
// clipboard; import reads a pasted code from the clipboard, refuses a damaged or foreign one with
// the reason on the panel and changes nothing, and otherwise asks the driver to quit, import
// (after a backup of the present save) and start afresh on the imported save.
#include <array>
#include <string>

#include "game/ui/UIObject.h"

namespace orbit {
class Text;
}
class StatisticsKeeper;

class SettingsPanel : public UIObject {
public:
    // --- Scene data ----------------------------------------------------------------------------
    StatisticsKeeper* statistics = nullptr;
    // Time played, money earned, merges, highest ball level, levels won, adverts watched.
    std::array<orbit::Text*, 6> statisticTexts{};
    orbit::Text* messageText = nullptr; // SaveCodeMessage: what export or import did

    void OnEnable() override;
    void OnClickExport();
    void OnClickImport();

    void ShowStatistics();

private:
    void Say(const std::string& message);
};
