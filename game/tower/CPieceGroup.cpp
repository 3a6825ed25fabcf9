/*
 * Builds one floor from slot descriptions, turns its moving pieces and breaks it as a whole.
 * Everything built goes through buildPiece, which records it in pieces, so destroy reaches guards,
 * items and the target as well. init has to run before anything is added, because pieces take the
 * level and hue the floor has at that moment.
 */
#include "game/tower/CPieceGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/effects/AudioMgr.h"
#include "game/flow/Config.h"

void CPieceGroup::init(int floorLevel, int floorHue) {
    level = floorLevel;
    hue = floorHue;
    if (Cylinder* c = cylinder.get()) c->setHue(floorHue);
}

void CPieceGroup::setCylinderHeight(float height) {
    if (Cylinder* c = cylinder.get()) c->transform().setLocalScale({1, height, 1});
}

// Places a copy at the parent's centre and turns it about the vertical axis, so the angle alone
// chooses the slot. The prefab must carry a CPiece, as the result is used unchecked.
CPiece* CPieceGroup::buildPiece(const engine::GameObject& prefab, engine::GameObject& parent,
                                const engine::Vec3& scale, float angle, CPiece::PType type) {
    engine::GameObject* object = world().instantiate(prefab, &parent);
    object->transform.setLocalScale(scale);
    object->transform.setLocalPosition({0, 0, 0});
    object->transform.setLocalEulerAngles({0, angle, 0});
    CPiece* piece = object->getComponent<CPiece>();
    piece->level = level;
    piece->pType = type;
    pieces.emplace_back(piece);
    return piece;
}

void CPieceGroup::addFloor(const Slots& cfgs) {
    float angle = 0;
    for (const auto& slot : cfgs) {
        float a = angle;
        // Advances before the gap check, so an empty slot still takes up its 30 degrees: the third
        // slot sits at 60 whether or not the first two are filled.
        angle += pieceRawSize;
        if (!slot || slot->ptype == CPiece::NONE) continue;
        const engine::GameObject* prefab =
            slot->ptype == CPiece::DEAD ? prefebPieceDead.get() : prefebPieceObject.get();
        if (!prefab) continue;
        float s = slot->scale;
        CPiece* piece = buildPiece(*prefab, gameObject(), {s, s, s}, a, slot->ptype);
        piece->setHue(hue);
        if (slot->ctl) rotatePieces.push_back({slot->ctl, engine::Ref<CPiece>(piece)});
        if (slot->vdead) addFloorVertical(piece->gameObject(), 0.5f);
    }
}

// Stands a deadly guard at 15 degrees, the middle of a 30-degree piece. As a child of that piece
// it turns along with it.
void CPieceGroup::addFloorVertical(engine::GameObject& parent, float size) {
    if (!prefebPieceObjectVertical) return;
    CPiece* guard = buildPiece(*prefebPieceObjectVertical, parent, {1, size, 1}, 15, CPiece::DEAD);
    guard->setHue(hue);
}

// pos is an angle in degrees, not a slot index.
void CPieceGroup::addPower(int pos) {
    if (prefetPieceObjectPower) buildPiece(*prefetPieceObjectPower, gameObject(), {1, 1, 1}, float(pos), CPiece::POWER);
}

void CPieceGroup::addDiamond(int pos) {
    if (prefetPieceObjectDiamond)
        buildPiece(*prefetPieceObjectDiamond, gameObject(), {1, 1, 1}, float(pos), CPiece::DIAMOND);
}

// Hides the column segment and puts the target in its place; returns null without a prefab, with
// the column still hidden.
engine::GameObject* CPieceGroup::setTarget() {
    if (Cylinder* c = cylinder.get()) c->gameObject().setActive(false);
    if (!prefebTarget) return nullptr;
    return &buildPiece(*prefebTarget, gameObject(), {1, 1, 1}, 15, CPiece::TARGET)->gameObject();
}

// Returns true only for the call that breaks the floor, so the sound plays once.
bool CPieceGroup::destroy() {
    if (destroyed) return false;
    destroyed = true;
    if (AudioMgr::ins && Config::ins) AudioMgr::ins->playEffect(Config::ins->audios.floorBreak);
    for (const auto& ref : pieces)
        if (CPiece* piece = ref.get()) piece->destroy(false);
    return true;
}

void CPieceGroup::update() {
    // A broken floor's pieces are falling and must not be steered any more.
    if (destroyed) return;
    float dt = world().deltaTime();
    for (auto& moving : rotatePieces)
        if (CPiece* piece = moving.piece.get()) moving.ctl->tick(dt, piece->transform());
}

// The rotate controllers are shared pointers and stay shared with the copy; only the piece
// references are remapped.
void CPieceGroup::remapReferences(const engine::CloneMap& map) {
    map.remap(cylinder);
    for (auto& p : pieces) map.remap(p);
    for (auto& r : rotatePieces) map.remap(r.piece);
}
