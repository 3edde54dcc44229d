#pragma once
// The pop-up queue: the panel at the head is the one shown, the others wait their turn. Reached
// through ManagerLocator::Instance()->UIPopUpManager. The queue is not saved.
#include <deque>

#include "engine/Component.h"
#include "engine/Object.h"

class UIPopUpPanel;

class UIPopUpManager : public orbit::Component {
public:
    // Appends the panel; when it is now at the head, shows it (OpenFromQueue).
    void Enqueue(UIPopUpPanel* panel);
    // Removes the head panel and hides it (CloseFromQueue), then shows the next head. Empty: nothing.
    void Dequeue();

    int queueCount() const { return static_cast<int>(uIObjects.size()); }
    // The panel shown now, or null.
    UIPopUpPanel* head() const;

private:
    void CheckQueue();

    std::deque<orbit::Ref<UIPopUpPanel>> uIObjects; // first in, first out
};
