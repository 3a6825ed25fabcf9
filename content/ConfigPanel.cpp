/*
 * Builds the settings panel as a tree of objects under the given panel, with one UIConfig
 * component on it that receives the events of the controls. Each control is created, given a
 * listener that calls a UIConfig handler, and then, for the switches and the slider, stored in the
 * matching UIConfig field. The rows sit at fixed heights, and the optional copy button pushes only
 * the card's lower edge and the close button down.
 */
#include "content/ConfigPanel.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/screens/UIConfig.h"

using namespace engine;
using namespace panelkit;

namespace {

const Color kCard = Color::from8bit(34, 45, 78);
const Color kIcon = Color::from8bit(255, 209, 102);
const Color kCopyColor = Color::from8bit(52, 152, 219);
// Equal to the spacing of the rows above (170, 40, -90). The copy button is 110 high, so 20 remain
// between it and the next row.
constexpr float kCopyRowHeight = 130;

void icon(World& world, GameObject& panel, const std::string& sprite, Vec3 at) {
    GameObject* o = world.createObject(sprite, &panel);
    o->transform.setLocalPosition(at);
    auto* image = o->addComponent<Image>();
    image->sprite = sprite;
    image->width = image->height = 64;
    image->color = kIcon;
}

// Left alignment in a box of fixed width makes the names of all rows begin at the same x, however
// long they are.
Text* label(World& world, GameObject& panel, const std::string& name, const std::string& content, Vec3 at) {
    Text* text = addText(world, &panel, name, content, at, 46);
    text->bold = true;
    text->align = Text::Align::Left;
    text->width = 300;
    return text;
}

// One row: icon, name and a switch at the right end.
Toggle* switchRow(World& world, GameObject& panel, const std::string& sprite, const std::string& name,
                  float y) {
    // The name is both the visible text and part of the object names: "SOUND" gives "SOUNDLabel"
    // and "btnSOUND".
    icon(world, panel, sprite, {-220, y, 0});
    label(world, panel, name + "Label", name, {-20, y, 0});
    GameObject* o = world.createObject("btn" + name, &panel);
    o->transform.setLocalPosition({190, y, 0});
    auto* toggle = o->addComponent<Toggle>();
    toggle->width = 170;
    toggle->height = 90;
    return toggle;
}

}  // namespace

UIConfig* ConfigPanel::build(World& world, GameObject& panel, platform::LastGameCopy* lastGameCopy) {
    // Created first because the listeners below capture this pointer.
    auto* screen = panel.addComponent<UIConfig>();
    addShade(world, &panel);
    // The copy's row goes above close: the card grows down by it, the rows above stay put.
    const float extra = lastGameCopy ? kCopyRowHeight : 0;
    auto* card = world.createObject("card", &panel)->addComponent<Image>();
    // Moving the centre down by half the growth keeps the top edge in place: with the copy row the
    // centre is -65 and the height 930, so the top stays at 400 and the bottom goes from -400 to
    // -530.
    card->transform().setLocalPosition({0, -extra / 2, 0});
    card->width = 620;
    card->height = 800 + extra;
    card->color = kCard;
    card->cornerRadius = 40;
    addText(world, &panel, "title", "SETTINGS", {0, 310, 0}, 64)->bold = true;

    Toggle* effects = switchRow(world, panel, "sound", "SOUND", 170);
    effects->onValueChanged.push_back([screen, effects](bool) { screen->OnBtnEffectOn(*effects); });
    // The strings repeat the field and handler names, and the compiler does not check them: a
    // rename in UIConfig has to be made here too.
    bind(effects, "UIConfig.btnEffectOn", "UIConfig.OnBtnEffectOn");
    screen->btnEffectOn = effects;
    Toggle* music = switchRow(world, panel, "music", "MUSIC", 40);
    music->onValueChanged.push_back([screen, music](bool) { screen->OnBtnMusicOn(*music); });
    bind(music, "UIConfig.btnMusicOn", "UIConfig.OnBtnMusicOn");
    screen->btnMusicOn = music;

    icon(world, panel, "settings", {-220, -90, 0});
    label(world, panel, "sensitivityLabel", "SENSITIVITY", {-20, -90, 0});
    // The number the tower turns by: the slider's value cut to a whole number, as it is stored.
    Text* readout = addText(world, &panel, "sensitivityValue", "0", {240, -190, 0}, 46);
    readout->bold = true;
    readout->width = 80;
    GameObject* o = world.createObject("sensitivity", &panel);
    o->transform.setLocalPosition({-50, -190, 0});
    auto* slider = o->addComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = kSensitivityMax;
    slider->width = 400;
    slider->height = 80;
    // The handler takes no value, while the readout uses the one passed in and drops its fraction:
    // 7.9 shows as 7. Until the first change it shows the "0" it was created with.
    slider->onValueChanged.push_back([screen, readout](float value) {
        screen->OnSliderSensitivity();
        readout->text = std::to_string(int(std::trunc(value)));
    });
    bind(slider, "UIConfig.sensitivity");
    screen->sensitivity = slider;

    if (lastGameCopy) {
        screen->lastGameCopy = lastGameCopy;
        Button* copy = addButton(world, &panel, "btnCopyLastGame", "COPY LAST GAME", {0, -310, 0}, kCopyColor, 460,
                                 110, 40);
        copy->onClick.push_back([screen] { screen->OnBtnCopyLastGame(); });
        bind(copy, "UIConfig.btnCopyLastGame", "UIConfig.OnBtnCopyLastGame");
    }
    // Takes the place at -310 when there is no copy button, and -440 when there is one.
    Button* close = addButton(world, &panel, "btnClose", "CLOSE", {0, -310 - extra, 0}, Color::from8bit(149, 165, 166));
    close->onClick.push_back([screen] { screen->OnBtnClose(); });
    bind(close, "UIConfig.btnClose", "UIConfig.OnBtnClose");
    return screen;
}
