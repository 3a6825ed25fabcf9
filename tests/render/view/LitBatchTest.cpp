/*
 * Checks how meshes are gathered into one shared vertex and index list, already moved to world
 * space and carrying their own colour and material. The second test covers dropping faces again,
 * which counts from the start of the mesh added last and so must follow its add().
 */
#include "render/scene/LitBatch.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec3;
using render::LitBatch;

void expectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

render::Mesh triangle() {
    render::Mesh mesh;
    // A slanted face: its normal only stays perpendicular under a stretch if it goes through
    // the inverse transpose.
    Vec3 n = Vec3{1, 1, 0}.normalized();
    std::uint32_t a = mesh.addVertex({1, 0, 0}, n);
    std::uint32_t b = mesh.addVertex({0, 1, 0}, n);
    std::uint32_t c = mesh.addVertex({1, 0, 1}, n);
    mesh.addTriangle(a, b, c);
    return mesh;
}

TEST(LitBatchTest, PutsMeshesInWorldSpaceOneAfterAnother) {
    LitBatch batch;
    EXPECT_TRUE(batch.empty());
    const render::Mesh mesh = triangle();
    const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 0.5f};
    // The last argument holds specular, shininess and rim, in that order.
    batch.add(mesh, engine::Mat4::identity(), red, {0.1f, 2, 0.3f});
    // Stretched 2 x 1 x 1 and moved: positions follow the matrix, the normal the face.
    batch.add(mesh, engine::Mat4::trs({0, 5, 0}, engine::Quat{}, {2, 1, 1}), blue, {0.5f, 40, 0.7f});

    ASSERT_EQ(batch.vertices().size(), 6u);
    // The second mesh's indices are shifted by the three vertices already there.
    EXPECT_EQ(batch.indices(), (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
    const LitBatch::Vertex& first = batch.vertices()[0];
    const LitBatch::Vertex& moved = batch.vertices()[3];
    expectNear(first.position, {1, 0, 0});
    expectNear(moved.position, {2, 5, 0});
    expectNear(batch.vertices()[4].position, {0, 6, 0});
    expectNear(first.normal, Vec3{1, 1, 0}.normalized());
    // The stretch halves the normal's x instead of doubling it: (1,1,0) becomes (0.5,1,0) before
    // normalising. The edge (-2,1,0) is perpendicular to that, but not to (2,1,0).
    expectNear(moved.normal, Vec3{0.5f, 1, 0}.normalized());
    Vec3 edge = batch.vertices()[4].position - moved.position;
    EXPECT_NEAR(edge.x * moved.normal.x + edge.y * moved.normal.y + edge.z * moved.normal.z, 0, 1e-5f);
    EXPECT_EQ(first.color.r, 1);
    EXPECT_EQ(moved.color.b, 1);
    EXPECT_EQ(moved.color.a, 0.5f);
    EXPECT_EQ(first.shininess, 2);
    EXPECT_EQ(moved.specular, 0.5f);
    EXPECT_EQ(moved.rim, 0.7f);

    batch.clear();
    EXPECT_TRUE(batch.empty());
    EXPECT_TRUE(batch.vertices().empty());
}

}  // namespace

namespace {

TEST(LitBatchTest, LeavesOutFacesOfTheMeshAddedLastOnly) {
    render::Mesh two = triangle();
    two.append(triangle());
    LitBatch batch;
    batch.add(two, engine::Mat4::identity(), {1, 1, 1, 1}, {0, 1, 0});
    batch.add(two, engine::Mat4::identity(), {1, 1, 1, 1}, {0, 1, 0});
    // Only indices 6, 7 and 8 go; the vertices stay, so the remaining triangles need no
    // renumbering.
    batch.leaveOut(0, 3);  // the first triangle of the second mesh
    EXPECT_EQ(batch.indices(), (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 9, 10, 11}));
    // The last mesh has three indices left, so offset 3 is already its end.
    batch.leaveOut(3, 6);  // past its end: nothing more to drop
    EXPECT_EQ(batch.indices().size(), 9u);
}

}  // namespace
