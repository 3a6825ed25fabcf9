#pragma once
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace platform::test {

// The texts of the leaderboard overlay's rows, in the order they are drawn; the player's own row
// starts with "*".
inline std::vector<std::string> boardRowTexts(const engine::World& world) {
    std::vector<std::string> out;
    for (const auto& o : world.objects()) {
        if (!o->activeInHierarchy() || (o->name != "row" && o->name != "rowMine")) continue;
        std::string line = o->name == "rowMine" ? "*" : "";
        for (const auto* child : o->children())
            if (const auto* t = child->getComponent<engine::Text>())
                line += (line.empty() || line == "*" ? "" : " ") + t->text;
        out.push_back(line);
    }
    return out;
}

}  // namespace platform::test
