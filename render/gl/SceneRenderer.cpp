/*
 * Draws one camera pass at a time in OpenGL and keeps the particle systems and trail paths that
 * live on between frames. advance comes first in a frame: it steps frame_, moves the particles and
 * trails and notes what was seen, and the drawing methods then read that state without moving it,
 * so several cameras can show the same effect. For each pass, drawBackgrounds paints with depth
 * off, then draw puts down the lit meshes and blends trails, glows and particles over them. The
 * caller clears depth in between: usesDepth tells it whether a pass needs that, and the result of
 * draw whether depth was written.
 */
#include "render/gl/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "render/gl/ShaderSources.h"
#include "render/layout/FontSet.h"
#include "render/layout/TextBlock.h"
#include "render/mesh/MeshFactory.h"
#include "render/picture/BackgroundPicture.h"
#include "render/scene/HueShift.h"
#include "render/scene/SceneLight.h"

namespace render {
namespace {

using engine::Vec3;

const Vec3 kLightDirection = sceneLightDirection();

// The matrix is stored column by column, so column 1 starts at m[4]. The result is a length and
// carries no sign: an axis scaled by -2 gives 2.
float axisScale(const engine::Mat4& m, int column) {
    return Vec3{m.m[column * 4], m.m[column * 4 + 1], m.m[column * 4 + 2]}.length();
}

// Whether a sphere is at least partly inside the view volume of a view-projection matrix
// (its six planes, taken from the matrix's rows).
bool inView(const engine::Mat4& vp, const Vec3& centre, float radius) {
    // Elements of one row lie four apart in the column-by-column storage.
    auto row = [&](int r) { return std::array<float, 4>{vp.m[r], vp.m[4 + r], vp.m[8 + r], vp.m[12 + r]}; };
    const auto x = row(0), y = row(1), z = row(2), w = row(3);
    // A point is in view when -w <= x <= w, and likewise for y and z. Even planes test w + axis,
    // odd ones w - axis, so planes 0 and 1 are the two sides in x.
    for (int plane = 0; plane < 6; ++plane) {
        const auto& axis = plane < 2 ? x : plane < 4 ? y : z;
        float s = plane % 2 == 0 ? 1.0f : -1.0f;
        float a = w[0] + s * axis[0], b = w[1] + s * axis[1], c = w[2] + s * axis[2], d = w[3] + s * axis[3];
        // Dividing by the normal's length gives a distance in world units, which can be held
        // against the radius. With radius 2, a centre 3 outside a plane is rejected and one 1
        // outside is kept.
        float length = std::sqrt(a * a + b * b + c * c);
        if ((a * centre.x + b * centre.y + c * centre.z + d) / length < -radius) return false;
    }
    // A sphere just outside a corner can pass all six tests. That costs some vertices but drops
    // nothing visible.
    return true;
}

// A column segment at height 0 (scale 0 on y) has nothing to show and no normal matrix.
bool degenerate(const engine::Mat4& m) {
    return axisScale(m, 0) < 1e-6f || axisScale(m, 1) < 1e-6f || axisScale(m, 2) < 1e-6f;
}

}  // namespace

// Needs a current GL context. The vertex layouts are recorded once in two vertex arrays, so the
// drawing methods only bind one and refill its stream buffer.
SceneRenderer::SceneRenderer(MeshLibrary& meshes)
    : meshes_(meshes),
      background_("background", ShaderSources::backgroundVertex(), ShaderSources::backgroundFragment()) {
    // One unit quad for every particle, and a stream of per-particle data.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &quadVao_);
    glBindVertexArray(quadVao_);
    glGenBuffers(1, &quadVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The attribute remembers the buffer bound at this moment. Corners therefore stay tied to
    // quadVbo_ when instanceVbo_ is bound for the attributes below.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &instanceVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    auto instanced = [](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                              reinterpret_cast<const void*>(offset));
        // Steps the attribute once per instance, not per vertex, so all six corners of a quad read
        // the same ParticleInstance.
        glVertexAttribDivisor(index, 1);
    };
    // Four floats are read from position on, running into the field behind it. The field order of
    // ParticleInstance is part of this layout, as it is for angle below.
    instanced(3, 4, offsetof(ParticleInstance, position));  // position and size
    instanced(4, 4, offsetof(ParticleInstance, color));
    instanced(5, 2, offsetof(ParticleInstance, angle));     // angle and shape
    glGenVertexArrays(1, &trailVao_);
    glBindVertexArray(trailVao_);
    glGenBuffers(1, &trailVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, trailVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TrailPath::Vertex),
                          reinterpret_cast<const void*>(offsetof(TrailPath::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(TrailPath::Vertex),
                          reinterpret_cast<const void*>(offsetof(TrailPath::Vertex, color)));
    // Unbound so that later attribute calls cannot alter the trail layout by accident.
    glBindVertexArray(0);
}

// The context must still be current here, as these names belong to it.
SceneRenderer::~SceneRenderer() {
    GLuint buffers[] = {quadVbo_, instanceVbo_, trailVbo_};
    glDeleteBuffers(3, buffers);
    GLuint arrays[] = {quadVao_, trailVao_};
    glDeleteVertexArrays(2, arrays);
}

// The first call builds the program and later calls return the same one. The drawing methods ask
// for it after their early returns where they can, so a frame without such effects does not pay
// for it.
GlProgram& SceneRenderer::glow() {
    if (!glow_) glow_.emplace("glow", ShaderSources::glowVertex(), ShaderSources::glowFragment());
    return *glow_;
}

GlProgram& SceneRenderer::particles() {
    if (!particles_) particles_.emplace("particles", ShaderSources::particleVertex(), ShaderSources::particleFragment());
    return *particles_;
}

GlProgram& SceneRenderer::trail() {
    if (!trail_) trail_.emplace("trail", ShaderSources::trailVertex(), ShaderSources::trailFragment());
    return *trail_;
}

// Called for the building alone; a program that a frame has already made is left as it is.
void SceneRenderer::compileRest() {
    glow();
    particles();
    trail();
}

// Runs within advance, after frame_ was stepped. Finds or makes the particle system of one object
// and moves it by dt, at most once a frame however many cameras see it.
void SceneRenderer::advanceEffect(const SceneView::MeshDraw& draw, float dt) {
    const ParticleLook* look = ParticleLook::forMesh(draw.renderer->mesh);
    if (!look) {
        meshes_.get(draw.renderer->mesh);  // says once that the name draws nothing
        return;
    }
    Effect& effect = effects_[draw.object];
    // The map is keyed by address, and a new object can get the address of a dead one. Two life
    // tokens belong to the same object when neither orders before the other; otherwise the system
    // is replaced, as it is when the mesh name now leads to another look.
    bool fresh = !effect.system || effect.life.owner_before(draw.object->lifeToken()) ||
                 draw.object->lifeToken().owner_before(effect.life) || &effect.system->look() != look;
    // A new entry has lastSeen 0 while frame_ is at least 1 here, so it is not mistaken for one
    // already advanced.
    if (effect.lastSeen == frame_) return;  // already advanced for another camera
    if (fresh) {
        // Particles of the replaced system keep flying in fading_, with the layer and tint they
        // had.
        if (effect.system && !effect.system->idle()) fading_.push_back(std::move(effect));
        // Seeds follow the order of creation, not a clock, so the same run gives the same
        // particles. The product wraps at 32 bits, and since the factor is odd, different counts
        // give different seeds.
        effect = Effect{std::make_unique<ParticleSystem>(*look, seeds_++ * 2654435761u), draw.object->lifeToken()};
    } else if (effect.lastSeen + 1 < frame_) {
        // Last seen in frame 10 and now in 12 means a frame was missed, so it restarts; seen in 10
        // and now in 11, it just goes on.
        effect.system->restart();  // shown again: it bursts again
    }
    // Copied each frame because the particles may be drawn after the object is hidden or gone,
    // when it can no longer be asked.
    effect.layer = draw.object->layer;
    effect.tint = draw.renderer->material.color;
    effect.lastSeen = frame_;
    effect.system->update(dt, draw.model.translation(), axisScale(draw.model, 0), true);
}

// Call once a frame before any pass is drawn. A second call would step frame_ again and move
// everything twice.
void SceneRenderer::advance(const SceneView& view, double now) {
    ++frame_;
    clock_.beginFrame(now);
    // The first frame has no earlier time and moves nothing. After that a step is held to 0 to 0.1
    // seconds: a stall of 2 seconds moves particles by 0.1, and a clock set back moves them by 0.
    float dt = now_ < 0 ? 0 : float(std::clamp(now - now_, 0.0, 0.1));
    now_ = now;
    for (const auto& pass : view.passes) {
        for (const auto& draw : pass.effects) advanceEffect(draw, dt);
        for (const auto& t : pass.trails) {
            Trail& trail = trails_[t.object];
            if (trail.lastSeen == frame_) continue;
            if (trail.life.owner_before(t.object->lifeToken()) || t.object->lifeToken().owner_before(trail.life) ||
                trail.lastSeen + 1 < frame_) {
                trail = Trail{{}, t.object->lifeToken()};
            }
            trail.lastSeen = frame_;
            trail.path.update(now, t.object->transform.position(), t.trail->time);
        }
    }
    // Hidden or removed effects stop making particles; what is in the air finishes its flight.
    for (auto it = effects_.begin(); it != effects_.end();) {
        // The key may point to a destroyed object by now, so it is not followed; the life token
        // answers instead.
        Effect& e = it->second;
        if (e.lastSeen != frame_) e.system->update(dt, {}, 1, false);
        if (e.life.expired()) {
            if (!e.system->idle()) fading_.push_back(std::move(e));
            // Erasing hands back the next entry, which is why the loop header does not step the
            // iterator.
            it = effects_.erase(it);
        } else {
            ++it;
        }
    }
    for (Effect& e : fading_) e.system->update(dt, {}, 1, false);
    std::erase_if(fading_, [](const Effect& e) { return e.system->particles().empty(); });
    // A trail must be seen every frame to keep its points. After a gap it starts empty, so no
    // ribbon stretches from the old place to the new one.
    std::erase_if(trails_, [this](const auto& entry) { return entry.second.lastSeen != frame_; });
}

std::size_t SceneRenderer::liveParticles() const {
    std::size_t n = 0;
    for (const auto& [object, e] : effects_) n += e.system->particles().size();
    for (const Effect& e : fading_) n += e.system->particles().size();
    return n;
}

// Made at the viewport's own size and drawn pixel for pixel: filtering a picture stretched over
// the whole screen costs a software rasterizer more than the tower does.
const GlScreenPicture* SceneRenderer::background(const std::string& name, int width, int height) {
    // The size is part of the key, so each viewport size gets its own picture. The returned
    // pointer is good until a later call empties the cache: use it at once and do not store it.
    const PreparedPictures::BackgroundKey key{name, width, height};
    auto found = backgrounds_.find(key);
    if (found != backgrounds_.end()) return found->second.get();
    if (backgrounds_.size() >= kMaxBackgrounds) backgrounds_.clear();  // a window resized many times
    std::unique_ptr<GlScreenPicture> picture;
    // A prepared picture serves only for its exact name and size. Its pixels are dropped after the
    // upload, so if the cache is emptied later the picture is made anew.
    if (auto ready = preparedBackgrounds_.find(key); ready != preparedBackgrounds_.end()) {
        picture = std::make_unique<GlScreenPicture>(ready->second);
        preparedBackgrounds_.erase(ready);
    } else {
        picture = std::make_unique<GlScreenPicture>(BackgroundPicture::make(name, width, height));
    }
    return backgrounds_.emplace(key, std::move(picture)).first->second.get();
}

void SceneRenderer::adoptBackgrounds(std::map<PreparedPictures::BackgroundKey, Picture>&& pictures) {
    // merge keeps the picture already held when a key appears in both maps.
    preparedBackgrounds_.merge(pictures);
}

// Looks through effects_ and fading_, not just the pass's own effects, because particles still in
// flight are drawn too. The layer test must match the one in drawParticles, or particles would be
// tested against stale depth.
bool SceneRenderer::usesDepth(const SceneView::CameraPass& pass) const {
    if (!pass.opaque.empty() || !pass.trails.empty() || !pass.glows.empty()) return true;
    int mask = pass.camera->cullingLayerMask;
    auto shown = [mask](const Effect& e) { return SceneView::onLayer(mask, e.layer) && !e.system->particles().empty(); };
    return std::any_of(effects_.begin(), effects_.end(), [&](const auto& entry) { return shown(entry.second); }) ||
           std::any_of(fading_.begin(), fading_.end(), shown);
}

bool SceneRenderer::coversViewport(const SceneView::CameraPass& pass) {
    // The full-screen quad is drawn opaque, tinted or not; another mesh may leave pixels out.
    return std::any_of(pass.background.begin(), pass.background.end(), [](const SceneView::MeshDraw& draw) {
        // An empty name counts as "background", just as in drawBackground. The renderer skips its
        // colour clear on this answer, so a wrong yes would leave old pixels on screen.
        return draw.renderer->mesh.empty() || draw.renderer->mesh == "background";
    });
}

void SceneRenderer::drawBackground(const SceneView::MeshDraw& draw, int width, int height) {
    const std::string& name = draw.renderer->mesh.empty() ? "background" : draw.renderer->mesh;
    const engine::Color& tint = draw.renderer->material.color;
    // The usual untinted full-screen quad is a plain copy, far cheaper than shading every pixel.
    if (name == "background" && tint.r == 1 && tint.g == 1 && tint.b == 1) {
        GLint viewport[4];
        // The copy is placed by window position, and between bars the picture does not start at 0,
        // 0. The corner is therefore read from the viewport now set.
        glGetIntegerv(GL_VIEWPORT, viewport);
        background(draw.renderer->material.mainTexture, width, height)->copyTo(viewport[0], viewport[1]);
        return;
    }
    const GpuMesh* mesh = meshes_.get(name);
    if (!mesh) return;
    background_.use();
    background(draw.renderer->material.mainTexture, width, height)->bind(0);
    background_.set("uTexture", 0);
    background_.set("uColor", draw.renderer->material.color);
    mesh->draw();
}

// Culls and sorts the pieces, finds the walls that neighbours hide, then draws everything as one
// batch. Returns whether the batch held anything.
bool SceneRenderer::drawLit(const std::vector<SceneView::MeshDraw>& unsorted, const View& view) {
    // The entries point into the list passed in, so they are valid during this call only.
    litOrder_.clear();
    for (const auto& draw : unsorted) {
        if (degenerate(draw.model)) continue;
        const MeshLibrary::Shape* shape = meshes_.shape(draw.renderer->mesh);
        if (!shape) continue;
        // The floors built below the view would cost their vertices for nothing: skip them.
        float reach = shape->radius * std::max({axisScale(draw.model, 0), axisScale(draw.model, 1), axisScale(draw.model, 2)});
        // The largest axis scale is used so that the sphere still encloses a stretched mesh:
        // radius 2 with scales 1, 3 and 1 reaches 6.
        if (!inView(view.viewProj, draw.model.translation(), reach)) continue;
        // A floor's pieces share its origin on the axis: their own middles tell near from far.
        litOrder_.push_back({&draw, shape, (draw.model.transformPoint(shape->centre) - view.eye).lengthSquared()});
    }
    // Nearest first, so hidden pixels fail the depth test before they are shaded.
    std::sort(litOrder_.begin(), litOrder_.end(), [](const LitPiece& a, const LitPiece& b) { return a.distance < b.distance; });
    // Gathers the slot pieces in litOrder_ order, and hidden answers in that same order. The loop
    // below must step slot for exactly these pieces, or walls would vanish from the wrong ones.
    slotModels_.clear();
    for (const LitPiece& piece : litOrder_)
        if (piece.shape->slotPiece) slotModels_.push_back(piece.draw->model);
    const std::vector<SlotNeighbours::HiddenWalls>& hidden = slotNeighbours_.find(slotModels_);
    litBatch_.clear();
    std::size_t slot = 0;
    for (const LitPiece& piece : litOrder_) {
        const engine::Material& m = piece.draw->renderer->material;
        const Mesh& mesh = piece.shape->mesh;
        litBatch_.add(mesh, piece.draw->model, hueShifted(m.color, m.getInt("_Hue", 0)), surfaceOf(m.shader));
        if (!piece.shape->slotPiece) continue;
        // The mesh ends with its start wall, then its end wall.
        const SlotNeighbours::HiddenWalls walls = hidden[slot++];
        // Were a wall 6 indices in a mesh of 60, the end wall would start at 54 and the start wall
        // at 48. Both ranges count within the mesh just added, so leaveOut has to follow its add.
        const std::size_t wall = MeshFactory::kEndWallIndices, endWall = mesh.indices.size() - wall;
        if (walls.end) litBatch_.leaveOut(endWall, wall);
        if (walls.start) litBatch_.leaveOut(endWall - wall, wall);
    }
    lit_.draw(litBatch_, view.viewProj, view.eye, kLightDirection);
    // False when every piece was skipped, which lets the renderer treat depth as still clean and
    // save a clear.
    return !litBatch_.empty();
}

void SceneRenderer::drawGlows(const std::vector<SceneView::MeshDraw>& draws, const View& view) {
    const GpuMesh* quad = meshes_.get("glow");
    if (!quad || draws.empty()) return;
    GlProgram& glow = this->glow();
    glow.use();
    glow.set("uViewProj", view.viewProj);
    // The camera's own axes in world space, by which the quad can be turned to face the viewer.
    glow.set("uRight", view.right);
    glow.set("uUp", view.up);
    for (const auto& draw : draws) {
        const engine::Material& m = draw.renderer->material;
        float outer = m.getFloat("_Outer", 0);
        // An _Outer of 0.5 gives intensity 0.425 and a size factor of 1.4. At 2 the intensity
        // stops at 1.275 while the size still grows, to 2.6. Without the property it is 0 and the
        // glow is skipped.
        float intensity = std::clamp(outer, 0.0f, 1.5f) * 0.85f;
        if (intensity <= 0.001f) continue;
        glow.set("uCenter", draw.model.translation());
        glow.set("uSize", axisScale(draw.model, 0) * (1 + 0.8f * outer));
        glow.set("uColor", m.hasColor("_MainColor") ? m.getColor("_MainColor") : m.color);
        glow.set("uIntensity", intensity);
        quad->draw();
    }
}

// Joins the ribbons of the whole pass into one vertex list and draws them with a single call.
void SceneRenderer::drawTrails(const SceneView::CameraPass& pass, const View& view) {
    trailVertices_.clear();
    for (const auto& t : pass.trails) {
        // find is used rather than [], so that drawing does not add entries to the map.
        auto found = trails_.find(t.object);
        if (found == trails_.end()) continue;
        // Width in world units, whatever the object's scale, as trails usually are.
        found->second.path.buildRibbon(now_, t.trail->time, t.trail->width, t.trail->material.color, view.eye, trailVertices_);
    }
    if (trailVertices_.empty()) return;
    GlProgram& trail = this->trail();
    trail.use();
    trail.set("uViewProj", view.viewProj);
    glBindVertexArray(trailVao_);
    glBindBuffer(GL_ARRAY_BUFFER, trailVbo_);
    // Gives the buffer new storage for each draw, so the driver need not wait for an earlier pass
    // still reading the old contents.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(trailVertices_.size() * sizeof(TrailPath::Vertex)),
                 trailVertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(trailVertices_.size()));
}

void SceneRenderer::drawParticles(const SceneView::CameraPass& pass, const View& view) {
    instances_.clear();
    int mask = pass.camera->cullingLayerMask;
    // Effects hidden this frame are included: their entries stay while the object lives, and so do
    // particles already in the air.
    for (const auto& [object, e] : effects_)
        if (SceneView::onLayer(mask, e.layer)) e.system->appendInstances(instances_, e.tint);
    for (const Effect& e : fading_)
        if (SceneView::onLayer(mask, e.layer)) e.system->appendInstances(instances_, e.tint);
    if (instances_.empty()) return;
    GlProgram& particles = this->particles();
    particles.use();
    particles.set("uViewProj", view.viewProj);
    particles.set("uRight", view.right);
    particles.set("uUp", view.up);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(ParticleInstance)), instances_.data(),
                 GL_STREAM_DRAW);
    // Six corners for each instance: 200 particles make 200 quads in one call.
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(instances_.size()));
}

void SceneRenderer::drawBackgrounds(const SceneView::CameraPass& pass, int width, int height) {
    if (pass.background.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    // With depth off, the list order decides: a later background paints over an earlier one.
    for (const auto& draw : pass.background) drawBackground(draw, width, height);
    // A depth clear obeys this mask. Left off, the clear that the renderer issues next would do
    // nothing.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// The height must not be 0, as the aspect ratio divides by it; the renderer returns early for an
// empty viewport.
bool SceneRenderer::draw(const SceneView::CameraPass& pass, int width, int height) {
    const engine::Camera& camera = *pass.camera;
    const engine::Transform& t = camera.transform();
    engine::Quat rotation = t.rotation();
    // The projection stands left of the view matrix, so a point goes into camera space first. The
    // two turned unit vectors are the camera's right and up in the world.
    View view{camera.projectionMatrix(float(width) / float(height)) * camera.viewMatrix(), t.position(),
              rotation.rotate({1, 0, 0}), rotation.rotate({0, 1, 0})};

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    bool wroteDepth = drawLit(pass.opaque, view);
    // The tower starts rasterising on the renderer's threads while the rest is handed over.
    if (wroteDepth) glFlush();
    // Ribbons and quads have no inside and may turn either face to the camera, so culling would
    // drop some of them.
    glDisable(GL_CULL_FACE);

    // Light and smoke over the solid scene: tested against it, never hiding each other.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Colour is taken as already multiplied by alpha. Over 0.4, a source of 0.5 gives 0.9 with
    // alpha 0, pure added light, and 0.5 with alpha 1, which covers.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    drawTrails(pass, view);
    drawGlows(pass.glows, view);
    drawParticles(pass, view);
    // Depth writes come back on so that the next depth clear takes effect.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return wroteDepth;
}

// Only places the digits; the renderer draws them through the interface. Each result points to an
// atlas owned by fonts, so draw it before the fonts are trimmed again.
std::vector<UiPrimitive> SceneRenderer::countdowns(const SceneView::CameraPass& pass, int width, int height,
                                                   FontSet& fonts) {
    std::vector<UiPrimitive> out;
    const engine::Camera& camera = *pass.camera;
    constexpr float kDigitHeight = 0.7f;  // world units
    for (const auto& draw : pass.countdowns) {
        float age = clock_.age(*draw.object);
        // A countdown that pauses with the game says how far it has come.
        if (const auto* animator = draw.object->getComponent<engine::Animator>(); animator && animator->stateTime >= 0)
            age = animator->stateTime;
        if (age >= 3) continue;
        // Age 1.25 shows digit 2, a quarter of the way through it. From age 3 on nothing is shown.
        int digit = 3 - int(age);
        float intoDigit = age - std::floor(age);
        Vec3 screen = camera.worldToScreenPoint(draw.model.translation(), width, height);
        // An object behind the camera would otherwise project to a misleading place on screen.
        if (screen.z <= 0) continue;
        float worldPerScreen = camera.viewHeight(screen.z, float(width) / float(height));
        // With scale 1 and a view 14 units high at that depth, 0.7 units on a picture 1000 pixels
        // high come to 50 pixels.
        float pixels = kDigitHeight * axisScale(draw.model, 1) / worldPerScreen * float(height);
        // Each digit starts at 1.5 times its size and shrinks to normal over the first 0.2
        // seconds; at 0.1 it is 1.25.
        float pop = intoDigit < 0.2f ? 1 + 0.5f * (1 - intoDigit / 0.2f) : 1;
        const FontAtlas& atlas = fonts.atlas(true, pixels * pop);
        UiPrimitive p;
        p.kind = UiPrimitive::Kind::Glyphs;
        p.box = {screen.x, screen.y, 0, 0};
        // The atlas holds glyphs at a baked size, so they are scaled by the wanted size over the
        // baked one.
        p.glyphs = TextBlock::place(atlas, std::to_string(digit), pixels * pop / float(FontSet::bakedSize(pixels * pop)),
                                    TextBlock::Align::Center, p.box);
        p.font = &atlas;
        // Opaque until 0.8, then fading to nothing at the end of the second: at 0.9 the alpha is
        // 0.5.
        p.color = {1, 1, 1, intoDigit > 0.8f ? (1 - intoDigit) * 5 : 1};
        p.outline = true;
        out.push_back(std::move(p));
    }
    return out;
}

// Expects clean depth before a frame's first icon. order must differ between icons that share a
// depth buffer, since it sets their place in depth.
void SceneRenderer::drawIcon(const UiPrimitive& icon, int width, int height, int order) {
    const MeshLibrary::Shape* shape = meshes_.shape(icon.name);
    // A radius of 0 would divide by zero in the size below.
    if (!shape || shape->radius <= 0) return;
    // The smaller side decides, so the mesh fits however it is turned: half sides 40 and 30 with
    // radius 2 give 13.8, a reach of 27.6. Equal icons then stand 110.4 apart, more than the 55.2
    // each can fill.
    float size = std::min(icon.box.halfWidth, icon.box.halfHeight) * 0.92f / shape->radius;
    // Each icon in its own slice of depth, so icons never cut into each other.
    float z = float(order) * 4 * size * shape->radius;
    engine::Mat4 model = engine::Mat4::trs({icon.box.centerX, icon.box.centerY, z},
                                           engine::Quat::fromEuler({20, -30, 0}), {size, size, size});
    // One unit is one pixel, with y counted up from the bottom. The wide depth range leaves room
    // for the slices of many icons.
    engine::Mat4 proj = engine::Mat4::orthographic(0, float(width), 0, float(height), -1e5f, 1e5f);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // Shares the batch with drawLit, whose contents have been drawn by now.
    litBatch_.clear();
    litBatch_.add(shape->mesh, model, icon.color, surfaceOf("ball"));
    lit_.draw(litBatch_, proj, Vec3{icon.box.centerX, icon.box.centerY, 1e4f}, kLightDirection);
    glDisable(GL_CULL_FACE);
    // The widgets drawn after the icon ignore depth, so the test goes off again.
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

}  // namespace render
