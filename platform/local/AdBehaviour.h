#pragma once
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace platform {

// How a local test network answers, set per network for tests and demos.
enum class AdBehaviour {
    Fill,        // a load succeeds after 2 s; a shown video lasts 5 s and is watched to the end
    NoFill,      // every load fails with "No fill"
    CloseEarly,  // loads, but the viewer closes the video before the reward
    Slow,        // a load takes 30 s
    Off,         // the network's adapter is not in the scene
};

std::optional<AdBehaviour> parseAdBehaviour(const std::string& word);
const char* adBehaviourName(AdBehaviour behaviour);

// The networks by the names the command line and scripts use: "admob" and "applovin".
struct AdBehaviours {
    AdBehaviour admob = AdBehaviour::Fill;
    AdBehaviour applovin = AdBehaviour::Fill;

    // The network of this name, or null for a name that is not one.
    AdBehaviour* find(const std::string& network);
};

// A bad --ads value: the message names the part that is wrong and what was expected.
class AdBehaviourError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// "NAME=BEHAVIOUR[,NAME=BEHAVIOUR]" onto the defaults; a network not named keeps its behaviour.
AdBehaviours parseAdBehaviours(const std::string& text, AdBehaviours start = {});

}  // namespace platform
