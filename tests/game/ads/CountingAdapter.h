#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "game/ads/AdsHelper.h"

// An adapter that counts how often it is asked, for the mediation's order and ask counts.
class CountingAdapter : public AdsHelper::AdsImpl {
public:
    CountingAdapter(int order, bool ready, std::vector<std::string>* journal = nullptr, std::string name = "")
        : order_(order), ready_(ready), journal_(journal), name_(std::move(name)) {}

    bool isVideoLoaded() override {
        ++asks;
        if (journal_) journal_->push_back(name_ + ".isVideoLoaded");
        if (throws) throw std::runtime_error("network down");
        return ready_;
    }
    void showVideo(AdsHelper::Finish finishCb) override {
        ++shows;
        if (journal_) journal_->push_back(name_ + ".showVideo");
        kept = std::move(finishCb);
    }
    int adOrder() override { return order_; }

    int asks = 0;
    int shows = 0;
    bool throws = false;
    AdsHelper::Finish kept;

private:
    int order_;
    bool ready_;
    std::vector<std::string>* journal_;
    std::string name_;
};

// Each test starts from the mediation as the class initialises it, and leaves it so.
class MediationTest : public ::testing::Test {
protected:
    MediationTest() { reset(); }
    ~MediationTest() override { reset(); }
    static void reset() {
        AdsHelper::ins->adsImpls.clear();
        AdsHelper::ins->preshowTime = 0;
    }
    AdsHelper& ads() { return *AdsHelper::ins; }
};
