#include "render/scene/PreparedPictures.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <set>

#include "content/ContentLoader.h"
#include "engine/render/MeshRenderer.h"
#include "platform/local/FixedLocalClock.h"
#include "render/layout/UiDrawList.h"
#include "render/picture/BackgroundPicture.h"
#include "render/picture/MipLevel.h"
#include "render/picture/SpritePicture.h"
#include "render/scene/SceneView.h"
#include "session/GameSession.h"

namespace {

using render::PreparedPictures;
using render::UiPrimitive;

constexpr int kWidth = 540, kHeight = 960;

const ContentData& content() {
    static const ContentData data = ContentLoader::loadFile(ContentLoader::defaultPath());
    return data;
}

GameSession::Options options(const platform::FixedLocalClock& clock) {
    GameSession::Options o;
    o.seed = 11;
    o.clock = &clock;
    return o;
}

// The window makes the game and its first frame's pictures on another thread while it opens;
// here they are made so and compared with what the renderer makes on its own thread when it
// first draws the same game.
class PreparedPicturesTest : public ::testing::Test {
protected:
    platform::FixedLocalClock clock{platform::ticksFromCivil(2026, 12, 23, 12)};
};

TEST_F(PreparedPicturesTest, MadeWithTheGameOnAnotherThreadTheyAreWhatTheFirstFrameMakes) {
    struct Start {
        std::unique_ptr<GameSession> game;
        PreparedPictures pictures;
    };
    std::future<Start> starting = std::async(std::launch::async, [this] {
        Start start{std::make_unique<GameSession>(content(), options(clock)), {}};
        start.pictures = PreparedPictures::make(start.game->world(), kWidth, kHeight);
        return start;
    });
    Start start = starting.get();
    PreparedPictures& prepared = start.pictures;
    engine::World& world = start.game->world();
    const std::size_t atlases = prepared.fonts.size();
    ASSERT_GT(atlases, 0u);
    ASSERT_FALSE(prepared.sprites.empty());
    ASSERT_FALSE(prepared.backgrounds.empty());

    // The interface laid out here needs no atlas the other thread did not bake, and its text
    // comes out the same as with atlases baked here.
    const render::UiMetrics metrics(kWidth, kHeight);
    render::FontSet ownFonts;
    const std::vector<UiPrimitive> withPrepared = render::UiDrawList::build(world, metrics, prepared.fonts, world.time());
    const std::vector<UiPrimitive> withOwn = render::UiDrawList::build(world, metrics, ownFonts, world.time());
    EXPECT_EQ(prepared.fonts.size(), atlases);
    EXPECT_EQ(ownFonts.size(), atlases);
    ASSERT_EQ(withPrepared.size(), withOwn.size());
    std::set<std::string> sprites;
    for (std::size_t i = 0; i < withOwn.size(); ++i) {
        const UiPrimitive &a = withPrepared[i], &b = withOwn[i];
        ASSERT_EQ(a.kind, b.kind) << i;
        if (a.kind == UiPrimitive::Kind::Sprite && render::SpritePicture::has(a.name)) sprites.insert(a.name);
        if (a.kind != UiPrimitive::Kind::Glyphs) continue;
        ASSERT_EQ(a.glyphs.size(), b.glyphs.size()) << i;
        for (std::size_t g = 0; g < a.glyphs.size(); ++g) {
            EXPECT_EQ(a.glyphs[g].x0, b.glyphs[g].x0);
            EXPECT_EQ(a.glyphs[g].u1, b.glyphs[g].u1);
        }
        EXPECT_EQ(a.font->pixels(), b.font->pixels()) << i;
    }

    // Each picture of the interface with its smaller levels, as a texture would make them.
    EXPECT_EQ(prepared.sprites.size(), sprites.size());
    for (const std::string& name : sprites) {
        auto found = prepared.sprites.find(name);
        ASSERT_NE(found, prepared.sprites.end()) << name;
        const std::vector<render::Picture> levels = render::MipLevel::chain(render::SpritePicture::make(name));
        ASSERT_EQ(found->second.size(), levels.size()) << name;
        for (std::size_t l = 0; l < levels.size(); ++l) EXPECT_EQ(found->second[l].rgba, levels[l].rgba) << name;
    }

    // Each background of the scene at the viewport's size.
    std::size_t backgrounds = 0;
    for (const auto& pass : render::SceneView::collect(world, world.time()).passes) {
        for (const auto& draw : pass.background) {
            const std::string& name = draw.renderer->material.mainTexture;
            auto found = prepared.backgrounds.find({name, kWidth, kHeight});
            ASSERT_NE(found, prepared.backgrounds.end()) << name;
            EXPECT_EQ(found->second.rgba, render::BackgroundPicture::make(name, kWidth, kHeight).rgba) << name;
            ++backgrounds;
        }
    }
    EXPECT_EQ(prepared.backgrounds.size(), backgrounds);

    // The game made on the other thread plays on this one.
    for (int i = 0; i < 30; ++i) start.game->step();
    EXPECT_GT(world.time(), 0.4);
}

TEST_F(PreparedPicturesTest, ABarredOrMinimisedWindowGetsTheViewportsSizeOrNothing) {
    GameSession game(content(), options(clock));
    // A wide window shows the portrait picture letterboxed: the background at the viewport's size.
    PreparedPictures wide = PreparedPictures::make(game.world(), 1280, 960);
    ASSERT_FALSE(wide.backgrounds.empty());
    for (const auto& [key, picture] : wide.backgrounds) {
        EXPECT_EQ(std::get<1>(key), 540);
        EXPECT_EQ(std::get<2>(key), 960);
        EXPECT_EQ(picture.width, 540);
    }
    PreparedPictures none = PreparedPictures::make(game.world(), 0, 0);
    EXPECT_EQ(none.fonts.size(), 0u);
    EXPECT_TRUE(none.sprites.empty());
    EXPECT_TRUE(none.backgrounds.empty());
}

}  // namespace
