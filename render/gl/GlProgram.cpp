/*
 * Compiles two shader sources, links them into a program and sends uniform values to it. The set
 * functions share the name-to-location cache in locations_, and glUniform calls act on the program
 * in use, so use() must come first. The object owns the GL program and needs a current context for
 * its whole life.
 */
#include "render/gl/GlProgram.h"

#include <stdexcept>
#include <vector>

namespace render {
namespace {

// Returns a shader the caller must delete; on failure it is deleted here before the throw.
GLuint compile(const std::string& program, GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one char, so log.data() is a terminated string even when the driver reports no log.
    std::vector<char> log(std::size_t(std::max(length, 1)));
    glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
    glDeleteShader(shader);
    throw std::runtime_error("shader " + program + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                             " does not compile: " + log.data());
}

}  // namespace

GlProgram::GlProgram(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource) {
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The destructor does not run when the constructor throws, so each failure path frees what
        // it made.
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Still attached, so GL only marks them and frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        glDeleteProgram(id_);
        throw std::runtime_error("shader " + name + " does not link: " + log);
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(id_);
}

// An unknown or unused name gives -1, which is cached too; glUniform calls ignore that location.
GLint GlProgram::location(const char* uniform) {
    auto found = locations_.find(uniform);
    if (found != locations_.end()) return found->second;
    GLint at = glGetUniformLocation(id_, uniform);
    locations_.emplace(uniform, at);
    return at;
}

void GlProgram::set(const char* u, float v) { glUniform1f(location(u), v); }
void GlProgram::set(const char* u, int v) { glUniform1i(location(u), v); }
void GlProgram::set(const char* u, const engine::Vec3& v) { glUniform3f(location(u), v.x, v.y, v.z); }
void GlProgram::set(const char* u, float x, float y) { glUniform2f(location(u), x, y); }
void GlProgram::set(const char* u, const engine::Color& c) { glUniform4f(location(u), c.r, c.g, c.b, c.a); }
void GlProgram::set(const char* u, const engine::Mat4& m) { glUniformMatrix4fv(location(u), 1, GL_FALSE, m.m); }

// Keeps normals perpendicular under uneven scale: stretching x by 2 multiplies a normal's x by
// 0.5. The model matrix must be invertible.
void GlProgram::setNormalMatrix(const char* u, const engine::Mat4& model) {
    engine::Mat4 inv = model.inverse();
    // Transpose of the inverse's upper 3 x 3, column-major.
    float n[9] = {inv.m[0], inv.m[4], inv.m[8], inv.m[1], inv.m[5], inv.m[9], inv.m[2], inv.m[6], inv.m[10]};
    glUniformMatrix3fv(location(u), 1, GL_FALSE, n);
}

}  // namespace render
