/*
 * Turns Open and Close into requests to the shared pop-up queue; when no manager is found, both do
 * nothing.
 */
#include "game/ui/UIPopUpPanel.h"

#include "game/core/ManagerLocator.h"
#include "game/ui/UIPopUpManager.h"

namespace {
::UIPopUpManager* PopUpManager() {
    return ManagerLocator::Find(&ManagerLocator::UIPopUpManager);
}
} // namespace

void UIPopUpPanel::Open() {
    if (::UIPopUpManager* manager = PopUpManager()) manager->Enqueue(this);
}

void UIPopUpPanel::Close() {
    if (::UIPopUpManager* manager = PopUpManager()) manager->Dequeue();
}
