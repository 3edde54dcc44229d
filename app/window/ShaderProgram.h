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

    // False (with the compiler's log on stderr) when either stage or the link fails.
    bool Build(const char* name, const char* vertexBody, const char* fragmentBody);
    GLuint id() const { return _program; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }
    void Use() const { glUseProgram(_program); }

    // The lines put in front of every body: "#version 330 core" on desktop, "#version 300 es" with a
    // default precision on GLES.
    static std::string Prelude(bool fragment);

private:
    GLuint _program = 0;
};

} // namespace orbit::window
