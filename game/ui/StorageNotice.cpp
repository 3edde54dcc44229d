/*
 * Asks the current storage for its origin once, on Awake, and maps two of the answers to a
 * message. With the others the text is emptied and the whole object switched off, so nothing of
 * the line stays on screen.
 */
#include "game/ui/StorageNotice.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/Database.h"
#include "platform/Storage.h"

using orbit::platform::DatabaseOrigin;

const char* StorageNotice::Notice() {
    switch (orbit::platform::Storage::Current().Origin()) {
    case DatabaseOrigin::HeldByAnotherGame:
        return kHeldElsewhere;
    case DatabaseOrigin::InMemoryFallback:
        return kUnusable;
    default:
        return nullptr;
    }
}

void StorageNotice::Awake() {
    const char* notice = Notice();
    if (text) text->text = notice ? notice : "";
    gameObject().SetActive(notice != nullptr);
}
