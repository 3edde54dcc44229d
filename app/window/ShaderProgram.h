#pragma once
// A GL program built from one shader source that compiles as GLSL 330 core and GLSL ES 3.00: the
// version line (and the ES precision line) are put in front here, the bodies never name a version.
#include <string>

#include "app/window/Gl.h"

namespace orbit::window {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Keeps the sources; the program is built when first needed, so what a frame does not draw
    // with costs nothing at start-up.
    void Define(std::string name, std::string vertexBody, std::string fragmentBody);
    // Builds it unless built already. False (with the compiler's log on stderr, once) when either
    // stage or the link fails.
    bool Build();
    // Makes it current, built first if need be; false when it does not build.
    bool Use();
    GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

    // The lines put in front of every body: "#version 330 core" on desktop, "#version 300 es" with a
    // default precision on GLES.
    static std::string Prelude(bool fragment);

private:
    std::string _name, _vertexBody, _fragmentBody;
    GLuint _program = 0;
    bool _failed = false;
};

} // namespace orbit::window
