#pragma once
#include "render/gl/GlApi.h"

#include <string>
#include <unordered_map>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"

namespace render {

// A linked vertex + fragment shader with its uniforms looked up by name once.
class GlProgram {
public:
    // Throws std::runtime_error with the compiler's log, naming the program.
    GlProgram(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const { glUseProgram(id_); }
    void set(const char* uniform, float v);
    void set(const char* uniform, int v);
    void set(const char* uniform, const engine::Vec3& v);
    void set(const char* uniform, float x, float y);
    void set(const char* uniform, const engine::Color& c);
    void set(const char* uniform, const engine::Mat4& m);
    // The upper-left 3 x 3 of a matrix's inverse transpose, for normals.
    void setNormalMatrix(const char* uniform, const engine::Mat4& model);

private:
    GLint location(const char* uniform);

    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace render
