/*
 * Builds each Redis key by joining the prefix, a fixed word and, where needed, an id.
 */
#include "server/BoardKeys.h"

namespace server {

BoardKeys::BoardKeys(std::string prefix) : prefix_(std::move(prefix)) {}

std::string BoardKeys::nextPlayerId() const {
    return prefix_ + ":players:last";
}
std::string BoardKeys::player(const std::string& id) const {
    return prefix_ + ":player:" + id;
}
std::string BoardKeys::token(const std::string& tokenHash) const {
    return prefix_ + ":token:" + tokenHash;
}
// The player id is part of the key, so two players may use the same submission id without meeting.
std::string BoardKeys::submission(const std::string& playerId, const std::string& id) const {
    return prefix_ + ":submission:" + playerId + ":" + id;
}
std::string BoardKeys::submissions() const {
    return prefix_ + ":submissions";
}
// A Redis cluster picks the slot from the text in braces alone, so cb:{best}:board and
// cb:{best}:names land together.
std::string BoardKeys::board() const {
    return prefix_ + ":{best}:board";
}
std::string BoardKeys::boardNames() const {
    return prefix_ + ":{best}:names";
}
std::string BoardKeys::boardDates() const {
    return prefix_ + ":{best}:dates";
}
std::string BoardKeys::stats() const {
    return prefix_ + ":stats";
}
std::string BoardKeys::rate(const std::string& who) const {
    return prefix_ + ":rate:" + who;
}

}  // namespace server
