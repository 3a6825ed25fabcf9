/*
 * Decides in stages whether a replay can be believed, then plays it for its result. Decoding comes
 * first, then the content hash, then the range of every frame's inputs, and only then the play,
 * which does no checking of its own. Each failed check throws at once, so a verdict exists only
 * for a replay that passed them. The input check walks events and frames together, because the
 * allowed pointer range follows the screen size in force at that frame.
 */
#include "session/replay/ReplayVerifier.h"

#include <nlohmann/json.hpp>

#include "content/ContentData.h"
#include "content/ContentHash.h"
#include "engine/core/World.h"
#include "platform/local/AdBehaviour.h"
#include "session/replay/ReplayCodec.h"
#include "session/replay/ReplayError.h"
#include "session/replay/ReplayGame.h"

namespace {

constexpr uint32_t kLongestFrameUnits = uint32_t(engine::World::kLongestFrame * ReplayFrame::kTimeUnitsPerSecond);

[[noreturn]] void impossible(size_t frame, const std::string& what) {
    // Frames are numbered from 0 in the replay and from 1 in the message: index 0 is reported as
    // frame 1.
    throw ReplayError("the replay cannot have been played: frame " + std::to_string(frame + 1) + ": " + what);
}

std::string seconds(uint32_t units) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g s", double(units) / ReplayFrame::kTimeUnitsPerSecond);
    return text;
}

// Checks one event and, for a change of screen, hands the new size back through `width` and
// `height` for the frames that follow.
void checkEvent(const ReplayEvent& e, int& width, int& height) {
    switch (e.kind) {
        case ReplayEvent::Kind::Screen:
            // The 64-bit values are bounded before they are narrowed to int. The cap also keeps
            // the later pointer limit well inside an int: 16384 * 64 = 1048576.
            if (e.value < 1 || e.value2 < 1 || e.value > ReplayVerifier::kLargestScreen ||
                e.value2 > ReplayVerifier::kLargestScreen)
                impossible(e.frame, "a screen of " + std::to_string(e.value) + " x " + std::to_string(e.value2));
            width = int(e.value);
            height = int(e.value2);
            break;
        case ReplayEvent::Kind::Scale:
            if (e.value < 1 || e.value > (int64_t(1) << 24)) impossible(e.frame, "a pointer scale out of range");
            break;
        case ReplayEvent::Kind::Away:
            if (e.value != 0 && e.value != 1) impossible(e.frame, "an away mark that is neither yes nor no");
            break;
        case ReplayEvent::Kind::Clock:
            if (e.value < 0 || e.value > platform::ticksFromCivil(9999, 12, 31)) impossible(e.frame, "a clock out of range");
            break;
        case ReplayEvent::Kind::Back:
        case ReplayEvent::Kind::Capture:
        case ReplayEvent::Kind::BoardShown:
            break;
    }
}

}  // namespace

std::string ReplayVerdict::json() const {
    // An ordered_json writes its keys in the order they are added here; a plain json object would
    // sort them by name.
    nlohmann::ordered_json line;
    line["level"] = result.level;
    line["score"] = result.score;
    line["outcome"] = result.outcome;
    line["bestScore"] = result.bestScore;
    line["frames"] = frames;
    line["seconds"] = seconds;
    line["cut"] = cut;
    // This is also true when the file holds no recorded result to compare with.
    line["matchesRecording"] = matchesRecording();
    return line.dump();
}

void ReplayVerifier::checkContent(const Replay& replay, const ContentData& content, const std::string& contentName) {
    if (replay.header.contentHash == content.sourceHash) return;
    throw ReplayError("the replay was recorded with other content (" + ContentHash::hex(replay.header.contentHash) +
                      "), not with " + contentName + " (" + ContentHash::hex(content.sourceHash) + ")");
}

void ReplayVerifier::checkInputs(const Replay& replay) {
    const ReplayHeader& h = replay.header;
    // Only values above Off are refused, so an enumerator added after it would be refused here
    // until this bound moves.
    if (h.admob > uint8_t(platform::AdBehaviour::Off) || h.applovin > uint8_t(platform::AdBehaviour::Off))
        throw ReplayError("the replay cannot have been played: an ad network of no known behaviour");
    if (h.social > uint8_t(platform::LocalSocialService::Mode::Reject))
        throw ReplayError("the replay cannot have been played: a games service of no known mode");
    // These sizes hold until the first screen event replaces them.
    int width = engine::World::kDefaultScreenWidth, height = engine::World::kDefaultScreenHeight;
    size_t nextEvent = 0;
    for (size_t i = 0; i < replay.frames.size(); ++i) {
        // Events stamped i apply before frame i, so they are taken first. The single forward pass
        // relies on events being in frame order.
        for (; nextEvent < replay.events.size() && replay.events[nextEvent].frame <= i; ++nextEvent)
            checkEvent(replay.events[nextEvent], width, height);
        const ReplayFrame& f = replay.frames[i];
        if (f.time < kShortestFrameUnits || f.time > kLongestFrameUnits)
            impossible(i, "a frame time of " + seconds(f.time) + ", outside " + seconds(kShortestFrameUnits) + " to " +
                              seconds(kLongestFrameUnits));
        // The far edge itself is allowed, since the recorder puts a pointer beyond the screen
        // exactly there: on a screen 540 wide, x may be 34560 but not 34561.
        if (f.x < 0 || f.y < 0 || f.x > width * ReplayFrame::kPositionUnits || f.y > height * ReplayFrame::kPositionUnits)
            impossible(i, "the pointer at (" + std::to_string(f.x / ReplayFrame::kPositionUnits) + ", " +
                              std::to_string(f.y / ReplayFrame::kPositionUnits) + "), outside the screen of " +
                              std::to_string(width) + " x " + std::to_string(height));
    }
}

ReplayVerdict ReplayVerifier::play(const ContentData& content, const Replay& replay) {
    ReplayGame game(content, replay);
    ReplayVerdict verdict;
    verdict.frames = int64_t(game.playToTheEnd());
    // Game time is the sum of the recorded frame times, however long the play itself takes.
    for (const ReplayFrame& f : replay.frames) verdict.seconds += f.seconds();
    verdict.result = game.session().result();
    verdict.cut = replay.cut;
    verdict.recorded = replay.result;
    return verdict;
}

ReplayVerdict ReplayVerifier::verify(const ContentData& content, std::string_view file, const std::string& contentName) {
    const Replay replay = ReplayCodec::decode(file);
    checkContent(replay, content, contentName);
    checkInputs(replay);
    return play(content, replay);
}
