#pragma once
#include <memory>

#include "platform/MemoryPreferenceStore.h"
#include "platform/local/FixedLocalClock.h"
#include "session/GameSession.h"
#include "session/replay/Replay.h"
#include "session/replay/ReplayHands.h"

struct ContentData;

// A game made again from a replay: a session started as the recorded one started (its seed, its
// day, its profile record in memory, its ad networks and games service), with the replay's hands.
// Nothing it does is written anywhere.
class ReplayGame {
public:
    // The replay must outlive the game. Digests of its state go to `digests`, when given.
    ReplayGame(const ContentData& content, const Replay& replay, std::ostream* digests = nullptr);

    GameSession& session() { return *session_; }
    ReplayHands& hands() { return *hands_; }
    // Plays every frame that is left; returns how many were played.
    size_t playToTheEnd();

private:
    platform::MemoryPreferenceStore store_;
    platform::FixedLocalClock clock_;
    // The page's settings had a copy button: the same screens, copying nowhere.
    std::unique_ptr<platform::FileDownload> noDownload_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<ReplayHands> hands_;
};
