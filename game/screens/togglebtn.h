#pragma once
#include <functional>
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// A two-state picture button: each click flips it and shows the matching picture. It starts from
// the music switch of the profile; a listener, if one is set, hears every state it shows.
class togglebtn : public engine::Behaviour<togglebtn> {
public:
    using Callback = std::function<void(bool active)>;

    engine::Ref<engine::Image> image;
    std::string active;    // sprite shown while on
    std::string inactive;  // sprite shown while off
    bool curActive = true;
    Callback callback;

    void start() override;
    void setCallBack(Callback cb) { callback = std::move(cb); }
    void setActive(bool on);
    void updateShow();
    void remapReferences(const engine::CloneMap& map) override { map.remap(image); }
};
