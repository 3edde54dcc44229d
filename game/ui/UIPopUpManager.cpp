/*
 * Holds the waiting pop-ups in order and tells a panel when its turn starts and ends. Enqueue
 * opens a panel at once if it is at the front; otherwise its turn comes when Dequeue removes those
 * before it.
 */
#include "game/ui/UIPopUpManager.h"

#include "game/ui/UIPopUpPanel.h"

void UIPopUpManager::Enqueue(UIPopUpPanel* panel) {
    if (!panel) return;
    uIObjects.emplace_back(panel);
    if (uIObjects.front().Get() == panel) panel->OpenFromQueue();
}

void UIPopUpManager::Dequeue() {
    if (uIObjects.empty()) return;
    UIPopUpPanel* closing = uIObjects.front().Get();
    // Removed before CloseFromQueue runs, so head() no longer names the closing panel during that
    // call.
    uIObjects.pop_front();
    if (closing) closing->CloseFromQueue();
    CheckQueue();
}

UIPopUpPanel* UIPopUpManager::head() const {
    return uIObjects.empty() ? nullptr : uIObjects.front().Get();
}

void UIPopUpManager::CheckQueue() {
    // A panel destroyed while it waited (its scene went away) is skipped, not shown.
    while (!uIObjects.empty() && !uIObjects.front().Get())
        uIObjects.pop_front();
    if (!uIObjects.empty()) uIObjects.front()->OpenFromQueue();
}
