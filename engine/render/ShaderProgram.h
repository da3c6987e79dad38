#pragma once

#include <string_view>

namespace engine {

// A linked GL program from GLSL bodies written in the subset shared by
// desktop GL 3.3 core and GLES 3.0; the version line is added here. Needs a
// current GL context. Throws std::runtime_error with the driver's log when a
// stage does not compile or the program does not link.
class ShaderProgram {
public:
    ShaderProgram(std::string_view vertexBody, std::string_view fragmentBody);
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    void Use() const;
    // -1 for a uniform the program does not have (the driver may drop unused ones).
    int Uniform(const char* name) const;

private:
    unsigned int m_program = 0;
};

}  // namespace engine
