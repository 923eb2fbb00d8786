/*
 * Builds a program in one go: the constructor compiles both stages, links them and lets the shader
 * objects go, leaving the program as the one GL object held until the destructor. A failure at
 * either step fetches the driver's log, deletes the object that failed and throws, so a GlProgram
 * that exists has linked.
 */
#include "desktop/render/gl_program.h"

#include <stdexcept>
#include <vector>

namespace furrow {

namespace {
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The reported length counts the closing null and is 0 when there is no log. At least one
    // zeroed character keeps the result a valid, then empty, string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return text.data();
}
}  // namespace

GlProgram::GlProgram(std::string_view name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, name);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Attached, a deleted shader lives on with its compiled code; the linked program needs neither.
    glDetachShader(program_, vertex);
    glDetachShader(program_, fragment);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked == 0) {
        // The log belongs to the program, so it has to be copied out before the delete.
        const std::string log = InfoLog(program_, true);
        // A constructor that throws never gets its destructor run, so the program is deleted here.
        glDeleteProgram(program_);
        throw std::runtime_error("[render] shader program " + std::string(name) + " does not link: " + log);
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(program_);
}

// Returns a compiled shader that the caller must delete, or throws after deleting it.
GLuint GlProgram::Compile(GLenum stage, const char* source, std::string_view name) {
    const GLuint shader = glCreateShader(stage);
    // With no lengths given, OpenGL reads the source up to its null character.
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == 0) {
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("[render] " +
                                 std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " shader of " + std::string(name) + " does not compile: " + log);
    }
    return shader;
}

}  // namespace furrow
