#include "game/core/ManagerLocator.h"

// A later locator replaces an earlier one: there is no uniqueness test.
void ManagerLocator::Awake() {
    _instance.get() = this;
}
