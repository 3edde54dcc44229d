#pragma once
// A one-line text input. Tapping it focuses it; while focused the window sends typed text to
// AppendText, the Backspace key to Backspace and Enter to Submit. At most one field is focused.
// onValueChanged fires on every change of text; onEndEdit when editing ends (Submit, or focus
// moving away through Unfocus / a tap elsewhere).
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace orbit {

class Text;

enum class InputContentType { Standard, IntegerNumber, DecimalNumber };

class InputField : public Component {
public:
    std::string placeholder;
    int characterLimit = 0; // characters (not bytes); 0 = no limit
    InputContentType contentType = InputContentType::Standard;
    bool interactable = true;
    Text* textComponent = nullptr; // shows the text, or the placeholder when empty
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return _text; }
    // Sets the text (cut to characterLimit); raises onValueChanged when it changed.
    void SetText(const std::string& text);
    // Appends what the content type and the limit allow; invalid UTF-8 bytes are dropped.
    void AppendText(const std::string& utf8);
    void Backspace();
    // Ends editing: onEndEdit with the text, focus released.
    void Submit();

    bool isFocused() const;
    void Focus();
    void Unfocus();
    static InputField* focused();

    void OnDisable() override;
    void Start() override { RefreshDisplay(); }

private:
    bool Accepts(const std::string& current, const std::string& character) const;
    void RefreshDisplay();
    std::string _text;
};

} // namespace orbit
