#include "platform/Clipboard.h"

namespace orbit::platform {

void Clipboard::Use(Writer writer, Reader reader) {
    _writer = std::move(writer);
    _reader = std::move(reader);
}

void Clipboard::Reset() {
    _writer = nullptr;
    _reader = nullptr;
    _held.clear();
}

void Clipboard::SetText(const std::string& text) {
    if (_writer)
        _writer(text);
    else
        _held = text;
}

std::string Clipboard::Text() {
    return _reader ? _reader() : _held;
}

} // namespace orbit::platform
