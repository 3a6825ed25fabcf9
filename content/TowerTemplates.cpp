/*
 * Assembles the template objects that towers are cloned from. Pieces, guard, items and target
 * share one recipe and differ in mesh, colour, collider shape and hue shift. The floor template
 * then points at those pieces, and the tower template points at the floor, so each must exist
 * before the one that refers to it. Collider sizes come from the shared geometry constants.
 */
#include "content/TowerTemplates.h"

#include "content/TowerGeometry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/tower/CPiece.h"
#include "game/tower/CPieceGroup.h"
#include "game/tower/CStage.h"
#include "game/tower/Cylinder.h"

using namespace engine;

namespace {

// A piece: the touchable object with its body and look, its collider on a child as the ball expects.
GameObject* makePiece(World& world, GameObject& root, const char* name, const char* mesh, Color color,
                      const Shape& shape, bool hueShifted = true) {
    GameObject* object = world.createObject(name, &root);
    auto* piece = object->addComponent<CPiece>();
    auto* body = object->addComponent<Rigidbody>();
    auto* renderer = object->addComponent<MeshRenderer>();
    renderer->mesh = mesh;
    renderer->material.shader = "piece";
    renderer->material.color = color;
    // Only hue-shifted looks get a _Hue value, starting at 0; items and the target have none set
    // here.
    if (hueShifted) renderer->material.setInt("_Hue", 0);
    GameObject* colliderObject = world.createObject("collider", object);
    auto* collider = colliderObject->addComponent<Collider>();
    collider->shape = shape;
    piece->rigidbody = body;
    piece->collider = collider;
    piece->meshRenderer = renderer;
    return object;
}

}  // namespace

TowerTemplates TowerTemplates::build(World& world, GameObject& root) {
    using namespace geometry;
    TowerTemplates t;
    // One slot's slab, from 0 to 30 degrees and 0.1 above and below the floor's height. Safe and
    // deadly pieces share it, so they differ only in mesh and colour.
    SectorShape sector{kRingInner, kRingOuter, 0.0f, kSlabHalfHeight, 0.0f, kSlotDegrees};
    t.piece = makePiece(world, root, "piece", "sector", kSafeColor, sector);
    t.deadPiece = makePiece(world, root, "pieceDead", "sector_dead", kDeadlyColor, sector);

    // Centre and half extents of the wall: centre height (0.1 + 1.1) / 2 = 0.6 with half height
    // 0.5, centre radius (0.3 + 1.25) / 2 = 0.775 with half length 0.475. It therefore spans the
    // full width of the ring.
    BoxShape guard{{0, (kGuardBottom + kGuardTop) * 0.5f, (kRingInner + kRingOuter) * 0.5f},
                   {kGuardHalfThickness, (kGuardTop - kGuardBottom) * 0.5f, (kRingOuter - kRingInner) * 0.5f}};
    t.guard = makePiece(world, root, "guard", "guard", kDeadlyColor, guard);

    SphereShape item{{0, kItemHeight, kItemRadialPos}, kItemSize};
    t.power = makePiece(world, root, "power", "item_power", kPowerColor, item, false);
    t.diamond = makePiece(world, root, "diamond", "item_diamond", kDiamondColor, item, false);
    t.target = makePiece(world, root, "target", "target", kTargetColor,
                         DiscShape{kTargetRadius, 0.0f, kTargetHalfHeight}, false);

    t.floor = world.createObject("floor", &root);
    auto* group = t.floor->addComponent<CPieceGroup>();
    GameObject* column = world.createObject("column", t.floor);
    auto* columnRenderer = column->addComponent<MeshRenderer>();
    columnRenderer->mesh = "column";
    columnRenderer->material.shader = "piece";
    columnRenderer->material.color = kColumnColor;
    columnRenderer->material.setInt("_Hue", 0);
    auto* cylinder = column->addComponent<Cylinder>();
    cylinder->meshRender = columnRenderer;
    // The column is a child of the floor, while the piece templates set below lie outside its
    // tree. By CloneMap's rule, a remapped column pointer goes to the copy and piece pointers keep
    // naming the shared templates.
    group->cylinder = cylinder;
    group->prefebPieceObject = t.piece;
    group->prefebPieceDead = t.deadPiece;
    group->prefebPieceObjectVertical = t.guard;
    group->prefetPieceObjectPower = t.power;
    group->prefetPieceObjectDiamond = t.diamond;
    group->prefebTarget = t.target;

    t.tower = world.createObject("tower", &root);
    t.tower->addComponent<CStage>()->prefebPieceGroup = t.floor;
    return t;
}
