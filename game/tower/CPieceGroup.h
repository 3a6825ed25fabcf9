#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/flow/ColorGroup.h"
#include "game/tower/CPiece.h"
#include "game/tower/Cylinder.h"
#include "game/tower/RotateCtl.h"

// One floor: a ring of up to twelve 30-degree pieces around a column segment, with optional
// guards, items or the target.
class CPieceGroup final : public engine::Behaviour<CPieceGroup> {
public:
    // How the generator describes one slot.
    struct Pieces {
        CPiece::PType ptype = CPiece::NONE;
        engine::Color color;
        std::shared_ptr<RotateCtl> ctl;
        float scale = 1;
        bool vdead = false;
    };
    struct RotatePiece {
        std::shared_ptr<RotateCtl> ctl;
        engine::Ref<CPiece> piece;
    };
    // An absent slot is a gap, like a NONE record.
    using Slots = std::vector<std::optional<Pieces>>;

    engine::Ref<engine::GameObject> prefebPieceObject;
    engine::Ref<engine::GameObject> prefebPieceDead;
    engine::Ref<engine::GameObject> prefebPieceObjectVertical;
    engine::Ref<engine::GameObject> prefetPieceObjectPower;
    engine::Ref<engine::GameObject> prefetPieceObjectDiamond;
    engine::Ref<engine::GameObject> prefebTarget;
    engine::Ref<Cylinder> cylinder;
    ColorGroup colorGroup;
    bool destroyed = false;
    // Every piece built, extras included; a collected diamond reads null here once removed.
    std::vector<engine::Ref<CPiece>> pieces;
    static constexpr int pieceRawSize = 30;
    int level = 0;
    int hue = 0;
    std::vector<RotatePiece> rotatePieces;

    void init(int floorLevel, int floorHue);
    void setCylinderHeight(float height);
    void addFloor(const Slots& cfgs);
    void addPower(int pos);
    void addDiamond(int pos);
    engine::GameObject* setTarget();
    int getLevel() const { return level; }
    bool destroy();

    void update() override;
    void remapReferences(const engine::CloneMap& map) override;

private:
    CPiece* buildPiece(const engine::GameObject& prefab, engine::GameObject& parent, const engine::Vec3& scale,
                       float angle, CPiece::PType type);
    void addFloorVertical(engine::GameObject& parent, float size);
};
