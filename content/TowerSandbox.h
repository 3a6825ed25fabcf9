#pragma once
#include <memory>

#include "content/ContentData.h"
#include "content/TowerTemplates.h"
#include "engine/core/World.h"

class Config;
class CStage;

// A world with just the content and the tower templates: what the level inspector, the tower's
// tests and benchmarks build towers in, through the game's own code.
class TowerSandbox {
public:
    explicit TowerSandbox(const ContentData& content);
    ~TowerSandbox();

    // Sets the game state as a game start does (reset, level, floor count, mode), picks the
    // colour group the same way and clones a tower that has built floors 0 to 9.
    CStage* startTower(int level, bool endless);

    engine::World world;
    engine::GameObject* templates = nullptr;
    Config* config = nullptr;
    TowerTemplates towerTemplates;
};
