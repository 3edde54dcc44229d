#include "game/ui/UIObject.h"

#include "engine/GameObject.h"

using namespace orbit;

void UIObject::Open() {
    gameObject().SetActive(true);
}

void UIObject::Close() {
    gameObject().SetActive(false);
}

void UIObject::DelayedOpen(float delay) {
    // A routine belongs to an active object; an inactive element has nothing to wait on.
    if (!gameObject().activeInHierarchy()) return;
    StartCoroutine(OpenAfter(delay));
}

void UIObject::DelayedClose(float delay) {
    if (!gameObject().activeInHierarchy()) return;
    StartCoroutine(CloseAfter(delay));
}

Routine UIObject::OpenAfter(float delay) {
    co_await WaitForSeconds(delay);
    Open();
}

Routine UIObject::CloseAfter(float delay) {
    co_await WaitForSeconds(delay);
    Close();
}
