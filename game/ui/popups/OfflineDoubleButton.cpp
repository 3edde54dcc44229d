/*
 * Hands a completed reward to the panel, which collects double.
 */
#include "game/ui/popups/OfflineDoubleButton.h"

#include "game/ui/popups/OfflinePanel.h"

void OfflineDoubleButton::OnRwCompleted() {
    if (offlinePanel) offlinePanel->OnDoubleRewarded();
}
