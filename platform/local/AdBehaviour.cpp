/*
 * Translates between behaviour words and enum values, and applies a comma-separated list of
 * network settings to a set of behaviours. The list parser cuts out one part at a time, finds the
 * network's field, parses the word and stores it, throwing at the first bad part.
 */
#include "platform/local/AdBehaviour.h"

#include <array>
#include <utility>

namespace platform {

namespace {
// Both directions of the translation search this table, so a new behaviour needs its row here; the
// words match case-sensitively.
constexpr std::array<std::pair<const char*, AdBehaviour>, 5> kNames{{
    {"fill", AdBehaviour::Fill},
    {"nofill", AdBehaviour::NoFill},
    {"closeearly", AdBehaviour::CloseEarly},
    {"slow", AdBehaviour::Slow},
    {"off", AdBehaviour::Off},
}};
}  // namespace

std::optional<AdBehaviour> parseAdBehaviour(const std::string& word) {
    for (const auto& [name, behaviour] : kNames)
        if (word == name) return behaviour;
    return std::nullopt;
}

const char* adBehaviourName(AdBehaviour behaviour) {
    for (const auto& [name, b] : kNames)
        if (b == behaviour) return name;
    return "?";
}

// The pointer leads into this object, so writing through it changes the setting, and it must not
// outlive the object.
AdBehaviour* AdBehaviours::find(const std::string& network) {
    if (network == "admob") return &admob;
    if (network == "applovin") return &applovin;
    return nullptr;
}

// Works on its own copy of start, so a throw midway leaves the caller's settings unchanged. For a
// repeated network the last part wins: "admob=off,admob=slow" gives Slow.
AdBehaviours parseAdBehaviours(const std::string& text, AdBehaviours start) {
    size_t from = 0;
    while (true) {
        const size_t comma = text.find(',', from);
        const std::string part =
            text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        const size_t eq = part.find('=');
        // Empty text and a trailing comma, as in "admob=slow,", yield an empty part and are
        // rejected here.
        if (eq == std::string::npos)
            throw AdBehaviourError("\"" + part + "\": expected NAME=BEHAVIOUR, e.g. admob=nofill");
        const std::string name = part.substr(0, eq), word = part.substr(eq + 1);
        AdBehaviour* target = start.find(name);
        if (!target)
            throw AdBehaviourError("\"" + part + "\": unknown network \"" + name +
                                   "\", expected admob or applovin");
        const auto behaviour = parseAdBehaviour(word);
        if (!behaviour)
            throw AdBehaviourError("\"" + part + "\": unknown behaviour \"" + word +
                                   "\", expected fill, nofill, closeearly, slow or off");
        *target = *behaviour;
        if (comma == std::string::npos) return start;
        from = comma + 1;
    }
}

}  // namespace platform
