#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// The online games service as the game sees it: sign-in, one score report, the service's own
// leaderboard screen. Asynchronous operations answer once, on the game thread, with success.
// Used from the game thread only.
class SocialPlatform {
public:
    using Answer = std::function<void(bool success)>;

    virtual ~SocialPlatform() = default;

    // Makes this service the one the game talks to; called once, at start-up.
    virtual void activate() = 0;
    virtual bool isAuthenticated() const = 0;
    virtual void authenticate(Answer answer) = 0;
    virtual void reportScore(int64_t score, const std::string& leaderboardId, Answer answer) = 0;
    // The service draws its own screen over the game; the game draws nothing for it.
    virtual void showLeaderboard(const std::string& leaderboardId) = 0;
};

}  // namespace platform
