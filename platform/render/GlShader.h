#pragma once
// A linked GLSL program with its uniform locations looked up once by name.
// Sources are GLSL 3.30 core whose bodies stay within GLSL ES 3.00, so the same text runs on phones
// with only the version line changed.
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <unordered_map>

#include "platform/render/Gl.h"

namespace discup {

class GlShader {
public:
    GlShader() = default;
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;
    ~GlShader();

    // Compiles and links; false with the driver's log in `error`.
    bool build(const char* name, const char* vertexBody, const char* fragmentBody, std::string& error);
    void use() const { glUseProgram(program_); }

    void set(const char* name, int value);
    void set(const char* name, float value);
    void set(const char* name, const glm::vec2& value);
    void set(const char* name, const glm::vec3& value);
    void set(const char* name, const glm::vec4& value);
    void set(const char* name, const glm::mat3& value);
    void set(const char* name, const glm::mat4& value);

private:
    GLint location(const char* name);

    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace discup
