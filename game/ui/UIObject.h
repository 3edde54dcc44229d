#pragma once
// Base of every user-interface element that other code opens and closes without knowing what it is
// (booster buttons and pop-ups, free-upgrade offers, the level navigation buttons).
#include "engine/Component.h"
#include "engine/Routine.h"

class UIObject : public orbit::Component {
public:
    // Activates the element's object.
    virtual void Open();
    // Deactivates it.
    virtual void Close();

    // Waits `delay` seconds of game time on this element, then Open() / Close(). Only an active
    // element can start the wait, and deactivating it cancels the wait (for scene bindings).
    void DelayedOpen(float delay);
    void DelayedClose(float delay);

private:
    orbit::Routine OpenAfter(float delay);
    orbit::Routine CloseAfter(float delay);
};
