#pragma once
// A card that takes its turn in the pop-up queue like every other: opening it queues it, it shows
// when it reaches the head, and however it is put away (its own controls deactivate its object) it
// leaves the queue, so the next card shows. The rate-us panel is one: before, it opened on top of
// "While you were away".
#include "game/ui/UIPopUpPanel.h"

class UIQueuedCard : public UIPopUpPanel {
public:
    void OpenFromQueue() override;  // activates the card's object
    void CloseFromQueue() override; // deactivates it
    void OnDisable() override;      // put away by its own controls while shown: the queue moves on
};
