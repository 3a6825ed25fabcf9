#include "game/screens/UIFail.h"

#include "engine/core/World.h"
#include "game/flow/Config.h"

void UIFail::start() { leftTime = Config::ins->stage.failWaitContinueTimeSecond; }

void UIFail::update() { leftTime -= world().deltaTime(); }

void UIFail::resetLeftTime() { leftTime = Config::ins->stage.failWaitContinueTimeSecond; }
