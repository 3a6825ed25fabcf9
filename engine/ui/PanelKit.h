#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class GameObject;
class Image;
class MeshRenderer;
class Widget;
class World;
}  // namespace engine

// Small builders shared by the code that lays out the game's panels and the platform's overlays,
// on the 720 x 1280 reference.
namespace panelkit {

constexpr int kUiLayer = 5;

// The colours of the main actions, the same on every screen.
inline constexpr engine::Color kGreen = engine::Color::from8bit(46, 204, 113);  // go on: play, continue, next
inline constexpr engine::Color kBlue = engine::Color::from8bit(52, 152, 219);   // start again, second choices

engine::MeshRenderer* addMesh(engine::GameObject* o, const std::string& mesh, const std::string& shader,
                              engine::Color color = {1, 1, 1, 1});
engine::Text* addText(engine::World& world, engine::GameObject* parent, const std::string& name,
                      const std::string& content, engine::Vec3 at, float size, engine::Color color = {1, 1, 1, 1},
                      float width = 600, engine::Text::Align align = engine::Text::Align::Center);
// A plain rectangle, its corners rounded by corner units.
engine::Image* addImage(engine::World& world, engine::GameObject* parent, const std::string& name, engine::Vec3 at,
                        float width, float height, engine::Color color, float corner = 0);
// A picture drawn by the game (one of its sprites), square, size units a side.
engine::Image* addPicture(engine::World& world, engine::GameObject* parent, const std::string& name,
                          const std::string& sprite, engine::Vec3 at, float size, engine::Color color = {1, 1, 1, 1});
// A rounded button with its label in bold; labelSize 0 leaves it without one.
engine::Button* addButton(engine::World& world, engine::GameObject* parent, const std::string& name,
                          const std::string& label, engine::Vec3 at, engine::Color color, float width = 360,
                          float height = 110, float labelSize = 48);
// A button the size of the whole picture with no face of its own, so that nothing beneath it
// takes a press: put on an overlay's backdrop.
engine::Button* blockPresses(engine::Image* backdrop);
// Dims the game behind an overlay.
void addShade(engine::World& world, engine::GameObject* panel);
// An inactive panel under the interface root.
engine::GameObject* panel(engine::World& world, engine::GameObject* ui, const std::string& name);

// Names a widget as the screen's field ("UIFail.txtProgress"), and a button or a switch by its
// handler too ("UIFail.OnBtnContinue"), so that scripts and tests find them as a player would.
// index tells apart the cells of one list (a store item's index, a sign-in day).
void bind(engine::Widget* widget, const std::string& field, int index = -1);
void bind(engine::Widget* widget, const std::string& field, const std::string& handler, int index = -1);

}  // namespace panelkit
