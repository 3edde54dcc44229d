#pragma once
// Puts the text of OnVisualFeedback on its label and shows the label.
#include <string>

#include "engine/Component.h"

namespace orbit {
class Text;
}

class VisualFeedbackText : public orbit::Component {
public:
    orbit::Text* feedbackText = nullptr; // the label; its object carries FeedbackText

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnVisualFeedback(std::string text);
};
