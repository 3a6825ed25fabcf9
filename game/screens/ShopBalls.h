#pragma once
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// A simpler ball page apart from the store: one button per ball picture, a random unlock for
// 250 diamonds and a diamond button. The scene does not place it: its diamond button pays 50
// diamonds for nothing.
class ShopBalls : public engine::Behaviour<ShopBalls> {
public:
    static constexpr int kUnlockPrice = 250;
    static constexpr int kVideoBonus = 50;

    engine::Ref<engine::GameObject> btnBallParent;
    engine::Ref<engine::GameObject> btnBall;
    std::vector<engine::Ref<engine::GameObject>> lockInfo;
    engine::Ref<engine::Text> diamond;

    void start() override;
    void update() override;
    void updateLockedInfo();
    void onCLickBack();
    void onClickVideo();
    void onClickUnlock();

    void remapReferences(const engine::CloneMap& map) override;

private:
    void chooseBall(size_t index);
};
