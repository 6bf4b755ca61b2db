/*
 * Compiles a vertex and a fragment body under a shared version header and links them into one
 * program owned by the object. Each failing step releases what it made and leaves its log in the
 * caller's string, if one was given. A GL context must be current for every call, the destructor
 * included.
 */
#include "engine/render/GlProgram.h"

#include <epoxy/gl.h>

#include <vector>

namespace Engine {
namespace {

GLuint Compile(GLenum type, const std::string& source, std::string* error) {
    GLuint s = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The extra byte keeps the text terminated even when the driver reports a length of zero.
        std::vector<char> log(static_cast<size_t>(len) + 1, '\0');
        glGetShaderInfoLog(s, len, nullptr, log.data());
        if (error) *error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (_id) glDeleteProgram(_id);
}

bool GlProgram::Build(const char* vertexBody, const char* fragmentBody, bool gles, std::string* error) {
    // One body for both: GLSL ES 3.00 and GLSL 3.30 share everything the bodies use.
    std::string head = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    // The version directive has to precede all other code, so bodies must not carry their own.
    if (!gles) head = "#version 330 core\n";  // desktop GL only
    GLuint vs = Compile(GL_VERTEX_SHADER, head + vertexBody, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, head + fragmentBody, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    _id = glCreateProgram();
    glAttachShader(_id, vs);
    glAttachShader(_id, fs);
    glLinkProgram(_id);
    // Attached shaders are only marked here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetProgramInfoLog(_id, sizeof log - 1, nullptr, log);
        if (error) *error = std::string("link: ") + log;
        glDeleteProgram(_id);
        // Zero keeps the destructor from deleting the program again.
        _id = 0;
        return false;
    }
    return true;
}

void GlProgram::Use() const { glUseProgram(_id); }

// GL gives -1 for a name the linked program does not use, and setting a uniform at -1 is ignored.
int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(_id, name); }

}  // namespace Engine
