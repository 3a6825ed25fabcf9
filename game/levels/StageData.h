#pragma once
#include <set>
#include <vector>

// What the generator draws once per tower: where guards, moving pieces and items go.
struct StageData {
    int vguardNum = 0;
    int moveHGuardNum = 0;
    std::vector<int> vguardFloorNum;
    std::vector<int> moveHGuardFloorNum;
    std::set<int> itemSpeedupFloor;
    std::set<int> itemDiamondFloor;
};
