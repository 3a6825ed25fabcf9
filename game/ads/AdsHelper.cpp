/*
 * Keeps the ad adapters sorted by adOrder and passes each request to the first one that reports a
 * ready video. Asks go through askLoaded, which turns an exception into a log line and "not
 * ready". A show that starts without an exception resets preshowTime, which otherwise grows with
 * frame time.
 */
#include "game/ads/AdsHelper.h"

#include <cxxabi.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

#include "engine/util/Log.h"

namespace {
AdsHelper& instance() {
    static AdsHelper helper;
    return helper;
}

const char* yesNo(bool b) {
    return b ? "True" : "False";
}

std::string currentFailure() {
    try {
        // Rethrows the exception being handled to learn its type, so this may be called only from
        // inside a catch block; elsewhere the bare throw ends the program.
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

void logFailure(const AdsHelper::AdsImpl& impl, const char* operation) {
    engine::Log::line("ads failure in " + AdsHelper::className(impl) + "." + operation + ": " +
                      currentFailure());
}
}  // namespace

AdsHelper* const AdsHelper::ins = &instance();
bool AdsHelper::testMod = true;

std::string AdsHelper::className(const AdsImpl& impl) {
    const char* mangled = typeid(impl).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // The class itself, without its namespaces.
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

bool AdsHelper::askLoaded(AdsImpl* impl) {
    try {
        return impl->isVideoLoaded();
    } catch (...) {
        logFailure(*impl, "isVideoLoaded");
        return false;
    }
}

void AdsHelper::addAdsImpl(AdsImpl* impl) {
    // Null and repeated adapters are ignored, so each is asked once per pass.
    if (!impl || std::find(adsImpls.begin(), adsImpls.end(), impl) != adsImpls.end()) return;
    adsImpls.push_back(impl);
    // adOrder is read here, so a later change to it has no effect on the list until the next
    // registration.
    std::sort(adsImpls.begin(), adsImpls.end(),
              [](AdsImpl* x, AdsImpl* y) { return x->adOrder() < y->adOrder(); });
}

void AdsHelper::removeAdsImpl(AdsImpl* impl) {
    std::erase(adsImpls, impl);
}

int AdsHelper::adOrder() {
    return adsImpls.empty() ? INT_MAX : adsImpls.front()->adOrder();
}

bool AdsHelper::isVideoLoaded() {
    // Stops at the first ready adapter, so those after it are not asked.
    for (AdsImpl* impl : adsImpls)
        if (askLoaded(impl)) return true;
    return false;
}

void AdsHelper::showVideo(Finish finishCb) {
    // The report pass runs on every call: each ask may make an adapter start a reload.
    for (AdsImpl* impl : adsImpls)
        engine::Log::line("adtp:" + className(*impl) + " ready:" + yesNo(askLoaded(impl)));
    for (AdsImpl* impl : adsImpls) {
        if (!askLoaded(impl)) continue;
        engine::Log::line("show adtp:" + className(*impl) + " ready:" + yesNo(askLoaded(impl)));
        try {
            impl->showVideo(std::move(finishCb));
        } catch (...) {
            logFailure(*impl, "showVideo");
            // No other adapter is tried, because finishCb has already been moved into the failed
            // call. preshowTime keeps counting.
            return;
        }
        preshowTime = 0;
        return;
    }
}

int AdsHelper::getPreshowTime() const {
    return int(preshowTime);
}

void AdsHelper::update(float frameTime) {
    preshowTime += frameTime;
}
