/*
 * Edits UTF-8 text while one slot, held by the World and shared by the fields, records which of
 * them has the focus. SetText, AppendText and Backspace store a changed text, refresh the label
 * and only then raise onValueChanged, so listeners find both up to date. Ending an edit empties
 * the slot before onEndEdit goes out. Limits count code points rather than bytes.
 */
#include "engine/ui/InputField.h"

#include <cctype>

#include "engine/World.h"
#include "engine/ui/Text.h"

namespace orbit {

namespace {
struct Focus {
    Ref<InputField> field;
};
Ref<InputField>& Focused() {
    return World::Get<Focus>().field;
}

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

int CodePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0; // a stray continuation byte or an invalid lead
}

int CountCodePoints(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

// Cuts just before the lead byte of the first character over the limit: "aéb" with limit 2 stops
// at byte 3 and keeps "aé". Zero or less means no limit.
std::string CutToCodePoints(const std::string& s, int limit) {
    if (limit <= 0) return s;
    int n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(s[i]))) continue;
        if (n == limit) return s.substr(0, i);
        ++n;
    }
    return s;
}
} // namespace

InputField* InputField::focused() {
    return Focused().Get();
}

bool InputField::isFocused() const {
    return focused() == this;
}

void InputField::Focus() {
    if (!isActiveAndEnabled() || !interactable || isFocused()) return;
    // The other field must end its edit while the slot still names it, since Unfocus does nothing
    // for a field without focus.
    if (InputField* other = focused()) other->Unfocus();
    Focused() = Ref<InputField>(this);
}

void InputField::Unfocus() {
    if (!isFocused()) return;
    Focused().Reset();
    onEndEdit.Invoke(_text);
}

void InputField::Submit() {
    if (isFocused()) Focused().Reset();
    onEndEdit.Invoke(_text);
}

void InputField::OnDisable() {
    // A hidden field stops taking keys; nothing was confirmed, so no end-of-edit.
    if (isFocused()) Focused().Reset();
}

void InputField::SetText(const std::string& text) {
    std::string cut = CutToCodePoints(text, characterLimit);
    // Compares after the cut: with limit 3 and "abc" held, setting "abcd" raises no event.
    if (cut == _text) return;
    _text = std::move(cut);
    RefreshDisplay();
    onValueChanged.Invoke(_text);
}

// Judges one whole character against the text before it, so the answer depends on what was already
// taken.
bool InputField::Accepts(const std::string& current, const std::string& character) const {
    if (character.size() == 1) {
        unsigned char c = static_cast<unsigned char>(character[0]);
        if (c < 0x20 || c == 0x7F) return false; // one line: no control characters
    }
    if (characterLimit > 0 && CountCodePoints(current) >= characterLimit) return false;
    switch (contentType) {
    case InputContentType::Standard:
        return true;
    case InputContentType::IntegerNumber:
        if (character.size() != 1) return false;
        return std::isdigit(static_cast<unsigned char>(character[0])) ||
               (character == "-" && current.empty());
    case InputContentType::DecimalNumber:
        if (character.size() != 1) return false;
        if (std::isdigit(static_cast<unsigned char>(character[0]))) return true;
        if (character == "-") return current.empty();
        if (character == ".") return current.find('.') == std::string::npos;
        return false;
    }
    return false;
}

void InputField::AppendText(const std::string& utf8) {
    // Characters gather in a copy that Accepts sees growing, so an integer field turns "1-2" into
    // "12", and a paste raises one event at most.
    std::string next = _text;
    for (std::size_t i = 0; i < utf8.size();) {
        int len = CodePointLength(static_cast<unsigned char>(utf8[i]));
        bool valid = len > 0 && i + len <= utf8.size();
        for (int k = 1; valid && k < len; ++k)
            valid = IsContinuation(static_cast<unsigned char>(utf8[i + k]));
        if (!valid) {
            // Skips a single byte, so a good character right after a broken sequence is still
            // read.
            ++i;
            continue;
        }
        std::string character = utf8.substr(i, len);
        if (Accepts(next, character)) next += character;
        i += len;
    }
    if (next == _text) return;
    _text = std::move(next);
    RefreshDisplay();
    onValueChanged.Invoke(_text);
}

void InputField::Backspace() {
    if (_text.empty()) return;
    std::size_t end = _text.size();
    // Steps back over continuation bytes, then over the lead byte: "aé" is three bytes and leaves
    // one.
    while (end > 0 && IsContinuation(static_cast<unsigned char>(_text[end - 1])))
        --end;
    if (end > 0) --end;
    _text.erase(end);
    RefreshDisplay();
    onValueChanged.Invoke(_text);
}

void InputField::RefreshDisplay() {
    if (textComponent) textComponent->text = _text.empty() ? placeholder : _text;
}

} // namespace orbit
