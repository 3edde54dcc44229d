/*
 * Fills the panel afresh each time it is enabled and answers its taps. A switch handler changes
 * the service first and then redraws the caption from the service's own state, so the panel keeps
 * no copy that could drift. Export and import report through Say, where each message replaces the
 * one before. The only thing remembered between taps is _emptyCodeShown, which makes a code
 * without progress need a second tap.
 */
#include "game/ui/popups/SettingsPanel.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Helpers.h"
#include "game/core/ManagerLocator.h"
#include "game/core/PublisherServices.h"
#include "game/core/StatisticsKeeper.h"
#include "game/services/HapticManager.h"
#include "game/services/SoundManager.h"
#include "game/ui/StorageNotice.h"
#include "platform/Clipboard.h"
#include "platform/SaveCode.h"
#include "platform/Storage.h"

using namespace orbit;

namespace {
// The 64-bit total is capped before it is narrowed: 3,000,000,000 is shown as 2,147,483,647
// instead of wrapping to a negative number.
std::string Count(std::int64_t value) {
    return Helpers::GetTextFromInt(
        static_cast<int>(std::min<std::int64_t>(value, std::numeric_limits<int>::max())));
}
} // namespace

void SettingsPanel::OnEnable() {
    ShowStatistics();
    ShowSwitches();
    ShowAnalytics();
    const char* notice = StorageNotice::Notice();
    // A null notice means the save is usable, so the same pointer decides both the buttons and the
    // message.
    for (Button* button : {exportButton, importButton})
        if (button) button->interactable = notice == nullptr;
    Say(notice ? notice : "");
    // Reopening the panel forgets the code it asked about, so the confirming tap must come within
    // the same showing.
    _emptyCodeShown.clear();
}

void SettingsPanel::OnClickAnalytics() {
    IPublisherServices& services = PublisherServices::Instance();
    services.SetAnalyticsSending(!services.IsAnalyticsSending());
    ShowAnalytics();
}

void SettingsPanel::ShowAnalytics() {
    if (analyticsText)
        analyticsText->text =
            PublisherServices::Instance().IsAnalyticsSending() ? kAnalyticsOnText : kAnalyticsOffText;
}

void SettingsPanel::OpenFromQueue() {
    gameObject().SetActive(true);
}

void SettingsPanel::CloseFromQueue() {
    gameObject().SetActive(false);
}

void SettingsPanel::ShowStatistics() {
    if (!statistics) return;
    const StatisticsRecord& r = statistics->record();
    // The order here must match the order of statisticTexts, since the two are paired by index.
    const std::array<std::string, 6> values = {
        Helpers::GetTimeText(r.timePlayed), Count(r.moneyEarned), Count(r.merges),
        std::to_string(r.highestBallLevel), Count(r.levelsWon),   Count(r.advertsWatched)};
    for (std::size_t i = 0; i < values.size(); ++i)
        if (statisticTexts[i]) statisticTexts[i]->text = values[i];
}

void SettingsPanel::ShowSwitches() {
    const SoundManager* sound = ManagerLocator::Find(&ManagerLocator::soundManager);
    const HapticManager* haptic = ManagerLocator::Find(&ManagerLocator::hapticManager);
    // A missing manager reads as "on"; the vibration caption below follows the same rule.
    if (soundText)
        soundText->text = std::string("Sound: ") + (!sound || sound->isSoundEnabled() ? "on" : "off");
    if (vibrationText)
        vibrationText->text =
            std::string("Vibration: ") + (!haptic || haptic->isHapticEnabled() ? "on" : "off");
}

void SettingsPanel::OnClickSound() {
    if (SoundManager* sound = ManagerLocator::Find(&ManagerLocator::soundManager)) {
        if (sound->isSoundEnabled())
            sound->CloseSound();
        else
            sound->OpenSound();
    }
    ShowSwitches();
}

void SettingsPanel::OnClickVibration() {
    if (HapticManager* haptic = ManagerLocator::Find(&ManagerLocator::hapticManager)) {
        if (haptic->isHapticEnabled())
            haptic->CloseHaptic();
        else
            haptic->OpenHaptic();
    }
    ShowSwitches();
}

void SettingsPanel::OnClickExport() {
    ManagerLocator::Tell(&ManagerLocator::gameManager,
                         &GameManager::SaveGameState); // the code holds this moment
    const platform::SaveCode::Encoded encoded = platform::SaveCode::Export(platform::Storage::Current());
    // On failure the clipboard keeps what it held, as the code is copied only after this check.
    if (!encoded.ok()) {
        Say("Not exported: " + encoded.error);
        return;
    }
    platform::Clipboard::SetText(encoded.code);
    Say("Save code copied (" + std::to_string(encoded.code.size()) + " characters)");
}

void SettingsPanel::OnClickImport() {
    if (!platform::Storage::Current().IsPersistent()) {
        Say("Not imported: this run keeps no save on disk");
        return;
    }
    const std::string code = platform::Clipboard::Text();
    const platform::SaveCode::Decoded decoded = platform::SaveCode::Decode(code);
    if (!decoded.ok) {
        Say("Not imported: " + decoded.error);
        return;
    }
    // The exchange stores the present code and returns the one asked about before. Tapping with
    // code A asks; tapping again finds A and goes on; switching to an empty code B asks anew. A
    // code with progress never reaches the exchange.
    if (platform::SaveCode::HoldsNoProgress(decoded.rows) && std::exchange(_emptyCodeShown, code) != code) {
        Say("This code holds no progress: tap Import again to start over with it");
        return;
    }
    Say("Importing the save...");
    // The raw code is handed over, not the decoded rows: decoding above only decides whether to go
    // on.
    platform::SaveCode::RequestImport(code);
}

void SettingsPanel::Say(const std::string& message) {
    if (messageText) messageText->text = message;
}
