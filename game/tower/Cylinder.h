/*
 * Tints a column segment through its material's "_Hue" value, doing nothing without a renderer,
 * and points a clone at its own renderer.
 */
#pragma once
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/render/MeshRenderer.h"

// A floor's segment of the central column.
class Cylinder : public engine::Behaviour<Cylinder> {
public:
    engine::Ref<engine::MeshRenderer> meshRender;

    void setHue(int hue) {
        if (engine::MeshRenderer* r = meshRender.get()) r->material.setInt("_Hue", hue);
    }
    void remapReferences(const engine::CloneMap& map) override { map.remap(meshRender); }
};
