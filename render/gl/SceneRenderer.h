#pragma once
#include "render/gl/GlApi.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "render/effects/ParticleSystem.h"
#include "render/effects/TrailPath.h"
#include "render/gl/GlLitStream.h"
#include "render/gl/GlProgram.h"
#include "render/gl/GlScreenPicture.h"
#include "render/gl/MeshLibrary.h"
#include "render/layout/UiDrawList.h"
#include "render/scene/LitBatch.h"
#include "render/scene/ObjectClock.h"
#include "render/scene/PreparedPictures.h"
#include "render/scene/SceneView.h"
#include "render/scene/SlotNeighbours.h"

namespace render {

class FontSet;

// Draws what one camera sees: the background picture, the lit meshes, then glows, trails and
// particles over them. Keeps what lives across frames: trail paths and particles, which are
// advanced once a frame on world time so a captured frame is the same on any machine.
class SceneRenderer {
public:
    explicit SceneRenderer(MeshLibrary& meshes);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Advances trails and particles to `now` for the objects of this frame's view.
    void advance(const SceneView& view, double now);
    // The pass's background meshes, ignoring depth: drawn before depth is cleared, since the
    // plain copy of the usual background is cheapest with nothing queued before it.
    void drawBackgrounds(const SceneView::CameraPass& pass, int viewportWidth, int viewportHeight);
    // The rest of the pass over its background; whether it wrote depth.
    bool draw(const SceneView::CameraPass& pass, int viewportWidth, int viewportHeight);
    // The countdown digits of a pass, as interface text placed over their objects.
    std::vector<UiPrimitive> countdowns(const SceneView::CameraPass& pass, int viewportWidth, int viewportHeight,
                                        FontSet& fonts);
    // A mesh drawn lit into an interface box (the store's ball icons).
    void drawIcon(const UiPrimitive& icon, int viewportWidth, int viewportHeight, int order);

    // Builds the shader programs that are made on first use, so no later frame waits for them.
    void compileRest();
    // Background pictures made beforehand, used when first drawn.
    void adoptBackgrounds(std::map<PreparedPictures::BackgroundKey, Picture>&& pictures);

    std::size_t liveParticles() const;
    // Whether anything of the pass is tested against depth (its solid meshes, glows, trails, particles).
    bool usesDepth(const SceneView::CameraPass& pass) const;
    // Whether the pass's background paints every pixel of the viewport, opaque.
    static bool coversViewport(const SceneView::CameraPass& pass);

private:
    struct Effect {
        std::unique_ptr<ParticleSystem> system;
        engine::LifeToken life;
        int layer = 0;
        engine::Color tint{1, 1, 1, 1};
        std::uint64_t lastSeen = 0;
    };
    struct Trail {
        TrailPath path;
        engine::LifeToken life;
        std::uint64_t lastSeen = 0;
    };
    struct View {
        engine::Mat4 viewProj;
        engine::Vec3 eye, right, up;
    };

    void drawBackground(const SceneView::MeshDraw& draw, int width, int height);
    bool drawLit(const std::vector<SceneView::MeshDraw>& draws, const View& view);
    void drawGlows(const std::vector<SceneView::MeshDraw>& draws, const View& view);
    void drawTrails(const SceneView::CameraPass& pass, const View& view);
    void drawParticles(const SceneView::CameraPass& pass, const View& view);
    void advanceEffect(const SceneView::MeshDraw& draw, float dt);
    const GlScreenPicture* background(const std::string& name, int width, int height);

    MeshLibrary& meshes_;
    GlLitStream lit_;
    LitBatch litBatch_;
    struct LitPiece {
        const SceneView::MeshDraw* draw;
        const MeshLibrary::Shape* shape;
        float distance;  // squared, from the eye to the middle of the piece
    };
    std::vector<LitPiece> litOrder_;
    std::vector<engine::Mat4> slotModels_;
    SlotNeighbours slotNeighbours_;
    GlProgram& glow();
    GlProgram& particles();
    GlProgram& trail();

    GlProgram background_;
    // Made on first use, or by compileRest() once the first frame is shown: each program costs a
    // software renderer a few milliseconds to build, and the first frame seldom draws these.
    std::optional<GlProgram> glow_, particles_, trail_;
    static constexpr std::size_t kMaxBackgrounds = 8;
    std::map<PreparedPictures::BackgroundKey, std::unique_ptr<GlScreenPicture>> backgrounds_;
    std::map<PreparedPictures::BackgroundKey, Picture> preparedBackgrounds_;
    std::unordered_map<const engine::GameObject*, Effect> effects_;
    std::vector<Effect> fading_;  // particles still in the air after their object went away
    std::unordered_map<const engine::GameObject*, Trail> trails_;
    ObjectClock clock_;
    std::uint64_t frame_ = 0;
    std::uint32_t seeds_ = 1;
    double now_ = -1;
    GLuint quadVao_ = 0, quadVbo_ = 0, instanceVbo_ = 0;
    GLuint trailVao_ = 0, trailVbo_ = 0;
    std::vector<ParticleInstance> instances_;
    std::vector<TrailPath::Vertex> trailVertices_;
};

}  // namespace render
