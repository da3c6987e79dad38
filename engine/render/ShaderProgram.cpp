/*
 * Compiles a vertex and a fragment body, links them into one program, and throws the driver's log
 * when either step fails. The stages live only while the constructor runs; the object keeps just
 * the program's name. Use has to come before the caller's glUniform calls, which write to the
 * program in use.
 */
#include "engine/render/ShaderProgram.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/render/GlContext.h"

namespace engine {

namespace {

constexpr std::string_view kVersionLine = "#version 330 core\n";

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    (isProgram ? glGetProgramiv : glGetShaderiv)(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the closing zero in the length, so the returned text keeps it; with no log the
    // length is 0 and the string holds one zero.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    (isProgram ? glGetProgramInfoLog : glGetShaderInfoLog)(object, length, nullptr, log.data());
    return log;
}

GLuint CompileStage(GLenum stage, std::string_view body) {
    const std::string source = std::string(kVersionLine) + std::string(body);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("A shader did not compile: " + log);
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view vertexBody, std::string_view fragmentBody) {
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertexBody);
    GLuint fragment = 0;
    try {
        fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentBody);
    } catch (...) {
        // This shader has no owner yet, and the destructor does not run when a constructor throws,
        // so it is freed here.
        glDeleteShader(vertex);
        throw;
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, vertex);
    glAttachShader(m_program, fragment);
    glLinkProgram(m_program);
    // While attached, the stages are only marked here; GL frees them along with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(m_program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        const std::string log = InfoLog(m_program, true);
        glDeleteProgram(m_program);
        throw std::runtime_error("A shader program did not link: " + log);
    }
}

ShaderProgram::~ShaderProgram() {
    if (GlContextExists()) {
        glDeleteProgram(m_program);
    }
}

void ShaderProgram::Use() const {
    glUseProgram(m_program);
}

int ShaderProgram::Uniform(const char* name) const {
    return glGetUniformLocation(m_program, name);
}

}  // namespace engine
