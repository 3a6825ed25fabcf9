#include "game/ads/AdsHelperDriver.h"

#include "engine/core/World.h"
#include "game/ads/AdsHelper.h"

void AdsHelperDriver::start() {
    startSequence().then([this] { checkVideoLoaded(); }).wait(kPollSeconds).loop();
}

void AdsHelperDriver::update() {
    AdsHelper::ins->preshowTime += world().deltaTime();
}

void AdsHelperDriver::checkVideoLoaded() {
    // A copy: an ask may not change the list, but a registration during it must not upset the walk.
    const auto impls = AdsHelper::ins->adsImpls;
    for (AdsHelper::AdsImpl* impl : impls) AdsHelper::askLoaded(impl);
}
