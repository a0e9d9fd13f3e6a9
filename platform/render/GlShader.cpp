/*
 * Turns pairs of GLSL bodies into a linked GL program and feeds its uniforms. build() passes both
 * bodies through compile(), links the results and keeps the program for the destructor to delete.
 * The set() overloads write to whichever program is current, so use() has to come before them, and
 * build() before both.
 */
#include "platform/render/GlShader.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/MemoryCount.h"
#include "platform/render/Shaders.h"

namespace discup {
namespace {

// The same bodies compile as desktop GLSL 3.30 core and as GLSL ES 3.00.
const char* versionLine() { return gl::isDesktop() ? shaders::desktopVersion : shaders::esVersion; }

// Returns 0 on failure, with the shader object already deleted, so the caller only has to free a
// shader it actually received.
GLuint compile(GLenum type, const char* body, std::string& error) {
    const GLuint s = glCreateShader(type);
    // GLSL requires the #version line ahead of everything else, so it goes in as the first of two
    // strings. The null length array makes GL read each up to its terminator.
    const char* parts[] = {versionLine(), body};
    glShaderSource(s, 2, parts, nullptr);
    {
        const MemoryCount::DriverCall driver;
        glCompileShader(s);
    }
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

bool GlShader::build(const char* name, const char* vertexBody, const char* fragmentBody, std::string& error) {
    std::string log;
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexBody, log);
    // A failed vertex stage skips the fragment stage, so the log still holds the vertex error.
    const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentBody, log) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        error = std::string("shader '") + name + "' does not compile: " + log;
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    {
        const MemoryCount::DriverCall driver;
        glLinkProgram(program_);
    }
    // Deleting an attached shader only marks it; GL frees it once the program that holds it is
    // deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[1024] = {};
        glGetProgramInfoLog(program_, sizeof buf, nullptr, buf);
        error = std::string("shader '") + name + "' does not link: " + buf;
        return false;
    }
    return true;
}

GLint GlShader::location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    // A name the linked program doesn't use gives -1, which is cached like any other result. The
    // glUniform calls ignore location -1, so setting such a uniform does nothing.
    const GLint l = glGetUniformLocation(program_, name);
    locations_.emplace(name, l);
    return l;
}

void GlShader::set(const char* n, int v) { glUniform1i(location(n), v); }
void GlShader::set(const char* n, float v) { glUniform1f(location(n), v); }
void GlShader::set(const char* n, const glm::vec2& v) { glUniform2fv(location(n), 1, glm::value_ptr(v)); }
void GlShader::set(const char* n, const glm::vec3& v) { glUniform3fv(location(n), 1, glm::value_ptr(v)); }
void GlShader::set(const char* n, const glm::vec4& v) { glUniform4fv(location(n), 1, glm::value_ptr(v)); }
void GlShader::set(const char* n, const glm::mat3& v) {
    glUniformMatrix3fv(location(n), 1, GL_FALSE, glm::value_ptr(v));
}
void GlShader::set(const char* n, const glm::mat4& v) {
    glUniformMatrix4fv(location(n), 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace discup
