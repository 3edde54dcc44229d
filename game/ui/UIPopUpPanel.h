#pragma once
// A pop-up that never shows itself directly: Open queues it with the pop-up manager, which shows one
// panel at a time, first come first served. Close takes down the panel at the head of the queue,
// whichever panel asks.
#include "game/ui/UIObject.h"

class UIPopUpPanel : public UIObject {
public:
    void Open() override;  // Enqueue(this)
    void Close() override; // Dequeue()

    // Called by the pop-up manager when the panel reaches the head of the queue / leaves it.
    // A plain panel shows and hides nothing.
    virtual void OpenFromQueue() {}
    virtual void CloseFromQueue() {}
};
