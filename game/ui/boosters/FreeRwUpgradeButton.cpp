/*
 * Pays out a watched advert by applying the linked upgrade, then closes the offer even if the
 * upgrade was refused. Only a successful grant with a positive remote interval closes the other
 * offers in the scene as well.
 */
#include "game/ui/boosters/FreeRwUpgradeButton.h"

#include "engine/Scene.h"
#include "game/core/ManagerLocator.h"
#include "game/core/RemoteConfigManager.h"
#include "game/ui/shop/UIInGameButton.h"

void FreeRwUpgradeButton::OnRwCompleted() {
    if (uIInGameButton && uIInGameButton->ExternalApplyUpgrade()) {
        // The other buttons' offers opened before this grant: they wait out the interval too.
        if (RemoteInterval() > 0)
            for (FreeRwUpgradeButton* other : scene().FindObjectsOfType<FreeRwUpgradeButton>())
                if (other != this) other->Close();
    }
    Close();
}

// Without a remote config the interval is 0, which leaves the other offers open.
int FreeRwUpgradeButton::RemoteInterval() {
    const RemoteConfigManager* remote = ManagerLocator::Find(&ManagerLocator::remoteConfigManager);
    return remote ? remote->freeUpgradeInterval : 0;
}

void FreeRwUpgradeButton::OnRwFailed() {}
