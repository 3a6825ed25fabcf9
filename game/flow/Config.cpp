#include "game/flow/Config.h"

Config* Config::ins = nullptr;

void Config::awake() {
    if (engine::GameObject* aura = ball.powerEffect.get()) aura->setActive(false);
    ins = this;
}

void Config::onDestroy() {
    if (ins == this) ins = nullptr;
}
