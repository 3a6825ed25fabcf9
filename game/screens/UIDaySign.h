#pragma once
#include "engine/core/Component.h"

// The daily sign-in screen: its cells do the work; the screen only closes.
class UIDaySign : public engine::Behaviour<UIDaySign> {
public:
    void OnBtnClose();
};
