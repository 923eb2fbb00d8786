#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>

namespace furrow {

// A linked vertex + fragment shader program. Compile and link errors throw std::runtime_error
// with the driver's log and the program's name.
class GlProgram {
public:
    GlProgram(std::string_view name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(program_); }
    // -1 when the uniform is absent or optimised away (setting it is then a no-op).
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    GLuint Compile(GLenum stage, const char* source, std::string_view name);

    GLuint program_ = 0;
};

}  // namespace furrow
