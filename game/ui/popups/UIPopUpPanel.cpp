/*
 * Passes a panel's requests to open and close on to the pop-up manager's queue; without a locator
 * or a manager both do nothing.
 */
#include "game/ui/popups/UIPopUpPanel.h"

#include "game/core/ManagerLocator.h"
#include "game/ui/popups/UIPopUpManager.h"

namespace {
::UIPopUpManager* PopUpManager() {
    ManagerLocator* locator = ManagerLocator::Instance();
    return locator ? locator->UIPopUpManager : nullptr;
}
} // namespace

void UIPopUpPanel::Open() {
    if (::UIPopUpManager* manager = PopUpManager()) manager->Enqueue(this);
}

void UIPopUpPanel::Close() {
    if (::UIPopUpManager* manager = PopUpManager()) manager->Dequeue();
}
