#include "game/flow/Config.h"

Config* Config::ins = nullptr;

void Config::awake() {
    if (engine::GameObject* aura = ball.powerEffect.get()) aura->setActive(false);
    ins = this;
}

// A world torn down calls no onDestroy: the singleton must not outlive its object.
Config::~Config() {
    if (ins == this) ins = nullptr;
}

void Config::onDestroy() {
    if (ins == this) ins = nullptr;
}
