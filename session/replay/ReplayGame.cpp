/*
 * Builds a GameSession from what a replay's header recorded and steps it with ReplayHands until it
 * ends. The store, the clock and the download object belong to the ReplayGame and reach the
 * session as pointers, so they are set up before it is made.
 */
#include "session/replay/ReplayGame.h"

#include "game/profile/PlayerData.h"

namespace {

// A replay hands nothing to anyone.
class NoDownload final : public platform::FileDownload {
public:
    // True, because ReplayCopy logs a false as a failed download.
    bool download(const std::string&, std::string_view, const std::string&) override { return true; }
};

}  // namespace

ReplayGame::ReplayGame(const ContentData& content, const Replay& replay, std::ostream* digests)
    : clock_(replay.header.clockTicks) {
    const ReplayHeader& header = replay.header;
    // Filled before the session is made from it; without a record the store stays empty.
    if (header.profileRecord) store_.setString(PlayerData::kStoreKey, *header.profileRecord);
    GameSession::Options options;
    options.store = &store_;
    options.seed = header.seed;
    options.clock = &clock_;
    options.ads.admob = platform::AdBehaviour(header.admob);
    options.ads.applovin = platform::AdBehaviour(header.applovin);
    options.social = platform::LocalSocialService::Mode(header.social);
    options.playerName = header.playerName;
    options.recordedBy = header.recordedBy;
    options.digests = digests;
    options.replaying = true;
    if (header.recordedBy == "page") {
        noDownload_ = std::make_unique<NoDownload>();
        options.download = noDownload_.get();
    }
    session_ = std::make_unique<GameSession>(content, options);
    // A replay changes nothing on disk; the profile in memory goes with it.
    session_->closeWithoutSaving();
    hands_ = std::make_unique<ReplayHands>(*session_, replay, clock_);
}

size_t ReplayGame::playToTheEnd() {
    // Frames played before this call are left out of the result.
    const size_t before = hands_->framesPlayed();
    while (session_->step(hands_.get())) {
    }
    return hands_->framesPlayed() - before;
}
