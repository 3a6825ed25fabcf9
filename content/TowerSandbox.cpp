/*
 * Sets up a world holding the content and tower templates, then starts towers in it by writing the
 * static GameState and cloning the tower template. State and colour are settled before the stage's
 * init runs.
 */
#include "content/TowerSandbox.h"

#include "content/ConfigContent.h"
#include "engine/util/Random.h"
#include "game/flow/Config.h"
#include "game/flow/GameState.h"
#include "game/tower/CStage.h"

TowerSandbox::TowerSandbox(const ContentData& content) {
    templates = world.createObject("templates");
    templates->setActive(false);
    config = ConfigContent::build(world, *templates, content);
    towerTemplates = TowerTemplates::build(world, *templates);
    world.finishLoading();
}

// GameState is shared by the whole program, so the values a tower start wrote must not outlast the
// sandbox.
TowerSandbox::~TowerSandbox() { GameState::restoreLoadValues(); }

CStage* TowerSandbox::startTower(int level, bool endless) {
    engine::Random& rng = engine::Random::shared();
    GameState::reset();
    ColorGroup colorGroup;
    if (endless) {
        GameState::level = 0;
        GameState::maxFloor = 0;
        GameState::gameType = GameState::ENDLESS;
        colorGroup = config->colors[size_t(rng.range(0, int(config->colors.size())))];
        rng.range(0, int(config->bgs.size()));  // the background draw comes before the tower
    } else {
        GameState::level = level;
        GameState::maxFloor = GameState::floorCountForLevel(level);
        GameState::gameType = GameState::NORMAL;
        // Colours repeat over the levels: with 5 groups, level 7 takes index 2.
        colorGroup = config->colors[size_t(level) % config->colors.size()];
    }
    engine::GameObject* towerObject = world.instantiate(*towerTemplates.tower);
    towerObject->setActive(true);
    CStage* stage = towerObject->getComponent<CStage>();
    stage->init(colorGroup);
    return stage;
}
