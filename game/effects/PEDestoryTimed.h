#pragma once
#include "engine/core/Component.h"

// A marker that content places on particle effects; it does nothing by itself.
class PEDestoryTimed : public engine::Behaviour<PEDestoryTimed> {};
