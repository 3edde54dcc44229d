/*
 * Compiles and links a vertex and a fragment stage into one GL program on demand: Define stores
 * the sources, and the first Build or Use turns them into a program. Later calls reuse that
 * program or the remembered failure, so compilation is tried once per object. Define has to come
 * before that first build, because it resets neither outcome.
 */
#include "app/window/ShaderProgram.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace orbit::window {

namespace {

// Returns 0 on failure with the shader object already deleted, so callers release only nonzero
// names.
GLuint Compile(const char* name, GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed byte, so an empty log still prints as a valid string.
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        std::fprintf(stderr, "shader %s (%s) does not compile:\n%s\n", name,
                     stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

ShaderProgram::~ShaderProgram() {
    if (_program) glDeleteProgram(_program);
}

std::string ShaderProgram::Prelude(bool fragment) {
#ifdef __EMSCRIPTEN__
    // GLSL ES has no default float precision in fragment shaders, so bodies that declare none rely
    // on this line.
    return fragment ? "#version 300 es\nprecision mediump float;\n"
                    : "#version 300 es\nprecision highp float;\n";
#else
    (void)fragment;
    return "#version 330 core\n";
#endif
}

void ShaderProgram::Define(std::string name, std::string vertexBody, std::string fragmentBody) {
    _name = std::move(name);
    _vertexBody = std::move(vertexBody);
    _fragmentBody = std::move(fragmentBody);
}

bool ShaderProgram::Use() {
    if (!Build()) return false;
    glUseProgram(_program);
    return true;
}

bool ShaderProgram::Build() {
    if (_program) return true;
    if (_failed) return false;
    // Both failure returns below leave this set, so a broken shader used every frame is compiled
    // and logged once.
    _failed = true; // until it has built
    const char* name = _name.c_str();
    GLuint vs = Compile(name, GL_VERTEX_SHADER, Prelude(false) + _vertexBody);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, Prelude(true) + _fragmentBody);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(_program, sizeof log, nullptr, log);
        std::fprintf(stderr, "shader %s does not link:\n%s\n", name, log);
        glDeleteProgram(_program);
        _program = 0;
        return false;
    }
    _failed = false;
    return true;
}

} // namespace orbit::window
