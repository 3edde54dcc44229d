/*
 * Shows and hides a card as the queue directs, and gives up its turn when it is disabled at the
 * head.
 */
#include "game/ui/popups/UIQueuedCard.h"

#include "engine/GameObject.h"
#include "game/core/ManagerLocator.h"
#include "game/ui/UIPopUpManager.h"

void UIQueuedCard::OpenFromQueue() {
    gameObject().SetActive(true);
}

void UIQueuedCard::CloseFromQueue() {
    if (gameObject().activeSelf()) gameObject().SetActive(false);
}

void UIQueuedCard::OnDisable() {
    ::UIPopUpManager* queue = ManagerLocator::Find(&ManagerLocator::UIPopUpManager);
    // Dequeue names no card, hence the check for the head first.
    if (queue && queue->head() == this) queue->Dequeue();
}
