#include "tests/fuzz/ReplayFuzz.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string_view>

#include "content/ContentLoader.h"
#include "engine/util/Log.h"
#include "session/replay/ReplayCodec.h"
#include "session/replay/ReplayError.h"
#include "session/replay/ReplayGame.h"
#include "session/replay/ReplayVerifier.h"

// stb_image_write compiles its zlib compressor in without declaring it in its header.
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int dataLength, int* outLength, int quality);

namespace {

// Enough to reach the menus, a level's first floors and the events of the first seconds; a whole
// game per input would leave the fuzzer no time for the reader.
constexpr size_t kMaxFramesPlayed = 300;

const ContentData& fuzzContent() {
    static const ContentData data = ContentLoader::loadFile(ContentLoader::defaultPath());
    return data;
}

uint32_t fuzzCrc32(std::string_view bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char(uint8_t(v >> (8 * i))));
}

// A payload in a file whose header, checksum and compression are right, so that the mutations
// reach the payload's reader instead of stopping at the checksum.
std::string fileAround(std::string payload) {
    int packedLength = 0;
    std::unique_ptr<unsigned char, decltype(&std::free)> packed(
        stbi_zlib_compress(reinterpret_cast<unsigned char*>(payload.data()), int(payload.size()), &packedLength, 8),
        &std::free);
    const std::string body(reinterpret_cast<const char*>(packed.get()), size_t(packedLength));
    std::string file(ReplayCodec::kMagic, sizeof ReplayCodec::kMagic);
    file.push_back(char(Replay::kFormatVersion & 0xFF));
    file.push_back(char(Replay::kFormatVersion >> 8));
    put32(file, uint32_t(payload.size()));
    put32(file, fuzzCrc32(body));
    return file + body;
}

std::string errorFault(const ReplayError& e) {
    const std::string_view said = e.what();
    if (said.empty()) return "an empty error";
    if (said.find('\n') != std::string_view::npos) return "an error of more than one line: " + std::string(said);
    return {};
}

// The replay's first frames: its events up to them go with them.
Replay firstFrames(Replay replay) {
    if (replay.frames.size() <= kMaxFramesPlayed) return replay;
    replay.frames.resize(kMaxFramesPlayed);
    std::erase_if(replay.events, [](const ReplayEvent& e) { return e.frame > kMaxFramesPlayed; });
    return replay;
}

std::string playFault(const Replay& replay) {
    const Replay played = firstFrames(replay);
    engine::Log::setSink([](const std::string&) {});
    ReplayGame game(fuzzContent(), played);
    const size_t frames = game.playToTheEnd();
    engine::Log::setSink({});
    if (frames != played.frames.size()) return "the game played " + std::to_string(frames) + " of its frames";
    return {};
}

}  // namespace

std::string replayFileFault(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // An input that starts with 'P' is a payload, put in a well-formed file; any other is the file itself.
    const std::string bytes = input.starts_with('P') ? fileAround(std::string(input.substr(1))) : std::string(input);
    try {
        Replay replay;
        try {
            replay = ReplayCodec::decode(bytes);
        } catch (const ReplayError& e) {
            return errorFault(e);
        }
        try {
            if (ReplayCodec::decode(ReplayCodec::encode(replay)) != replay) return "a decoded replay encodes to another";
        } catch (const ReplayError& e) {
            // Only size can stop a replay that was read from being written again.
            if (std::string_view(e.what()).find("larger") == std::string_view::npos)
                return "a decoded replay does not encode: " + std::string(e.what());
        }
        try {
            ReplayVerifier::checkInputs(replay);
        } catch (const ReplayError& e) {
            return errorFault(e);
        }
        return playFault(replay);
    } catch (const std::exception& e) {
        return std::string("an exception that is no ReplayError: ") + e.what();
    }
}

int fuzzReplayFile(const uint8_t* data, size_t size) {
    const std::string fault = replayFileFault(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "replay reader: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
