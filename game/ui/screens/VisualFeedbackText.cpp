/*
 * Listens only while enabled; a message that arrives with no label set is dropped, and hiding the
 * label again is not done here.
 */
#include "game/ui/screens/VisualFeedbackText.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"

void VisualFeedbackText::OnEnable() {
    EventManager::OnVisualFeedback.Add(this, &VisualFeedbackText::OnVisualFeedback);
}

void VisualFeedbackText::OnDisable() {
    EventManager::OnVisualFeedback.Remove(this, &VisualFeedbackText::OnVisualFeedback);
}

void VisualFeedbackText::OnVisualFeedback(std::string text) {
    if (!feedbackText) return;
    // Written before the object is activated, so it does not appear with the previous message.
    feedbackText->text = std::move(text);
    feedbackText->gameObject().SetActive(true);
}
