#pragma once
// A linked GLSL program, written once in the GLES 3.0 subset and given the
// right version line for the context (330 core on desktop, 300 es on phones).
#include <string>

namespace Engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; false with `error` holding the driver's log.
    bool Build(const char* vertexBody, const char* fragmentBody, bool gles, std::string* error);
    void Use() const;
    int Uniform(const char* name) const;
    unsigned Id() const { return _id; }

private:
    unsigned _id = 0;
};

}  // namespace Engine
