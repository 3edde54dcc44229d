/*
 * Passes a granted advert reward on to the linked offline panel.
 */
#include "game/ui/OfflineDoubleButton.h"

#include "game/ui/OfflinePanel.h"

void OfflineDoubleButton::OnRwCompleted() {
    if (offlinePanel) offlinePanel->OnDoubleRewarded();
}
