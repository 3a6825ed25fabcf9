#pragma once
#include "engine/math/Color.h"

namespace render {

// The "_Hue" shift of a material: the colour turned about the grey axis by that many degrees,
// which keeps its grey level, then clipped to the displayable range. Greys and near-blacks keep
// their look under any shift, which is why deadly pieces are drawn in them.
engine::Color hueShifted(const engine::Color& c, int degrees);

}  // namespace render
