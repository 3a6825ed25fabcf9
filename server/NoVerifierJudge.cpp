/*
 * Turns down every replay with a fixed reason, reading neither argument.
 */
#include "server/NoVerifierJudge.h"

namespace server {

Judgement NoVerifierJudge::judge(std::string_view, int) {
    return {false, "this service has no replay verifier yet"};
}

}  // namespace server
