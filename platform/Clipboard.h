#pragma once
// The system clipboard for the save code: the desktop window puts GLFW's in; without one, a text
// held in the process stands in, so headless runs and tests copy and paste too. In the web build
// the browser's clipboard is used (a paste asks with a prompt).
#include <functional>
#include <string>

namespace orbit::platform {

class Clipboard {
public:
    using Writer = std::function<void(const std::string&)>;
    using Reader = std::function<std::string()>;

    static void Use(Writer writer, Reader reader);
    // Back to the text held in the process (the window calls it before it goes).
    static void Reset();

    static void SetText(const std::string& text);
    static std::string Text();

private:
    static inline Writer _writer;
    static inline Reader _reader;
    static inline std::string _held;
};

} // namespace orbit::platform
