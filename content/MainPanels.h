#pragma once
#include <string>

namespace engine {
class Button;
class GameObject;
class World;
}  // namespace engine
class GameUI;
class GoogleService;
class ScreenCaptureUtil;

// The main menu, the in-game display and the pause screen, on the 720 x 1280 reference. The
// main screens are built before the overlays so that the overlays draw over them.
namespace mainpanels {

// storePageUrl: the game's store page, which the share button sends.
void buildMainMenu(engine::World& world, GameUI* gameUi, const std::string& storePageUrl);
void buildGameMenu(engine::World& world, GameUI* gameUi);
void buildPause(engine::World& world, GameUI* gameUi);
void buildQuit(engine::World& world, GameUI* gameUi);
// The main menu's leaderboard button, once the leaderboard component stands.
void connectLeaderboard(GameUI* gameUi, GoogleService* service);
// The pause screen's photo button writes a screenshot through the capture component.
void connectCapture(GameUI* gameUi, ScreenCaptureUtil* capture);

// The diamond and continue-token counters in the top-right corner, where flying diamonds land.
void addAlwaysShow(engine::World& world, engine::GameObject* panel);
// The dark card an overlay's contents stand on, so they read over anything behind.
void addCard(engine::World& world, engine::GameObject* panel, float centerY, float height);
// A round button with a picture and a caption under it (store, settings, share, ...).
engine::Button* addIconButton(engine::World& world, engine::GameObject* parent, const char* name,
                              const char* sprite, const char* caption, float x, float y);

}  // namespace mainpanels
