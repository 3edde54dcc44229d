#include "platform/Clipboard.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <vector>

// In a page the window's own clipboard is only a text the page holds, so the browser's is used:
// copy through the asynchronous clipboard (a prompt showing the code where it is refused), paste
// through a prompt, which every browser answers at once.
EM_JS(void, BrowserCopy, (const char* text), {
    const value = UTF8ToString(text);
    const show = function() {
        window.prompt("Copy your save code", value);
    };
    if (navigator.clipboard && navigator.clipboard.writeText)
        navigator.clipboard.writeText(value).catch(show);
    else
        show();
});
EM_JS(int, BrowserPastePrompt, (), {
    Module.orbitPasted = window.prompt("Paste your save code") || "";
    return lengthBytesUTF8(Module.orbitPasted) + 1;
});
EM_JS(void, BrowserPasteRead, (char* out, int size), {
    stringToUTF8(Module.orbitPasted, out, size);
    Module.orbitPasted = "";
});
#endif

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
#ifdef __EMSCRIPTEN__
    BrowserCopy(text.c_str());
    _held = text;
#else
    if (_writer)
        _writer(text);
    else
        _held = text;
#endif
}

std::string Clipboard::Text() {
#ifdef __EMSCRIPTEN__
    std::vector<char> pasted(static_cast<std::size_t>(BrowserPastePrompt()));
    BrowserPasteRead(pasted.data(), static_cast<int>(pasted.size()));
    return std::string(pasted.data());
#else
    return _reader ? _reader() : _held;
#endif
}

} // namespace orbit::platform
