/*
 * Turns a Replay into the bytes of a replay file and back. Encoding checks the limits, lays the
 * fields out through a ReplayWriter, compresses that payload and puts a fixed header before it;
 * decoding checks the header and the checksum, unpacks, and reads the fields through a
 * ReplayReader. Nothing in the payload names its fields, so payloadOf and replayOf, and each write
 * and read pair they call, must keep the same order and the same number forms. Changing the layout
 * without raising the format version would let older files be misread.
 */
#include "session/replay/ReplayCodec.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "session/replay/ReplayError.h"

// stb_image_write compiles its zlib compressor in without declaring it in its header.
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int dataLength, int* outLength, int quality);

namespace {

// Each entry is what remains of a byte value after its eight bits are shifted out, lowest bit
// first, which is why the polynomial stands here in its reversed form.
constexpr std::array<uint32_t, 256> makeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

// CRC-32 as zlib and PNG count it.
uint32_t crc32Of(std::string_view bytes) {
    static constexpr std::array<uint32_t, 256> kTable = makeCrcTable();
    uint32_t c = 0xFFFFFFFFu;
    // The low byte of the running value picks the entry and the rest moves down by eight. The
    // starting value and the last inversion belong to the standard; with them, empty input gives
    // 0.
    for (unsigned char b : bytes) c = kTable[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Leaves by a throw, so the code after a failed test may take the value as good.
// ReplayReader::varint relies on it, having no return after its loop.
[[noreturn]] void damaged(const std::string& what) { throw ReplayError("the replay is damaged: " + what); }

class ReplayWriter {
public:
    void byte(uint8_t b) { out_.push_back(char(b)); }
    // Seven bits a byte, lowest first, with the top bit set while more bytes follow: 300 becomes
    // AC 02, and a value below 128 takes one byte.
    void varint(uint64_t v) {
        while (v >= 0x80) {
            byte(uint8_t(v | 0x80));
            v >>= 7;
        }
        byte(uint8_t(v));
    }
    // Folds the sign into the lowest bit, so that small changes either way stay short: 0, -1, 1,
    // -2 become 0, 1, 2, 3. For a negative number v >> 63 is all ones, which flips the other bits.
    void signedVarint(int64_t v) { varint((uint64_t(v) << 1) ^ uint64_t(v >> 63)); }
    // Eight bytes, lowest first, whatever the value; a hash that uses all its bits could take ten
    // as a varint.
    void fixed64(uint64_t v) {
        for (int i = 0; i < 8; ++i) byte(uint8_t(v >> (8 * i)));
    }
    void text(const std::string& s) {
        varint(s.size());
        out_ += s;
    }
    // The buffer itself, not a copy, so that payloadOf can move it out once the writing is done.
    std::string& bytes() { return out_; }

private:
    std::string out_;
};

// Reads front to back what ReplayWriter wrote. It keeps only a view, so the bytes must outlive it.
// at_ never passes the end: byte checks before it advances, and text gets its length from count.
class ReplayReader {
public:
    explicit ReplayReader(std::string_view in) : in_(in) {}
    uint8_t byte() {
        if (at_ >= in_.size()) damaged("it ends early");
        return uint8_t(in_[at_++]);
    }
    uint64_t varint() {
        uint64_t v = 0;
        // Ten bytes cover 64 bits, at shifts 0, 7 and so on to 63. A longer run is refused, as a
        // shift by 70 would be undefined.
        for (int shift = 0; shift < 64; shift += 7) {
            uint8_t b = byte();
            v |= uint64_t(b & 0x7F) << shift;
            if (!(b & 0x80)) return v;
        }
        damaged("a number is too long");
    }
    int64_t signedVarint() {
        uint64_t v = varint();
        // Undoes the fold: the lowest bit becomes a mask of all zeros or all ones. For 3 this is 1
        // ^ -1, which is -2.
        return int64_t(v >> 1) ^ -int64_t(v & 1);
    }
    uint64_t fixed64() {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= uint64_t(byte()) << (8 * i);
        return v;
    }
    // A count of things that each take at least one more byte, within its limit.
    size_t count(size_t limit, const char* what) {
        uint64_t n = varint();
        if (n > limit) damaged(std::string("it holds more ") + what + " than a replay may");
        // Callers size a vector or a string by this number, so it is held against the bytes that
        // remain before memory is taken: 200000 frames announced with 50 bytes left end here.
        if (n > left()) damaged(std::string("it ends before its ") + what);
        return size_t(n);
    }
    std::string text(const char* what) {
        size_t n = count(Replay::kMaxTextBytes, what);
        std::string s(in_.substr(at_, n));
        at_ += n;
        return s;
    }
    size_t left() const { return in_.size() - at_; }

private:
    std::string_view in_;
    size_t at_ = 0;
};

// Each frame opens with one byte: the low six bits are ReplayFrame's buttons, the top two say
// whether a position and a time follow. The byte is full, so another button would need a new
// layout.
constexpr uint8_t kMoved = 0x40;
constexpr uint8_t kTimeChanged = 0x80;
constexpr uint8_t kButtonBits = 0x3F;

// The first frame is written against a default ReplayFrame, so a still pointer at the usual step
// costs one byte a frame. A move writes both axes even if one stayed: from x 640 to 650 with y
// unchanged, the varints 20 and 0 follow the flags.
void writeFrames(ReplayWriter& w, const std::vector<ReplayFrame>& frames) {
    w.varint(frames.size());
    ReplayFrame last;
    for (const ReplayFrame& f : frames) {
        const bool moved = f.x != last.x || f.y != last.y;
        const bool timed = f.time != last.time;
        w.byte(uint8_t((f.buttons & kButtonBits) | (moved ? kMoved : 0) | (timed ? kTimeChanged : 0)));
        if (moved) {
            w.signedVarint(int64_t(f.x) - last.x);
            w.signedVarint(int64_t(f.y) - last.y);
        }
        // The time goes in whole, not as a difference, and readFrames takes it so.
        if (timed) w.varint(f.time);
        last = f;
    }
}

// A position moved by a change read from the file: the sum is checked before it is made, since
// a hostile change can be as large as an int64_t.
int32_t moved(int32_t from, int64_t by) {
    // The limits are widened to 64 bits first, so taking a negative position from INT32_MAX cannot
    // overflow. From 2147483000 the largest change accepted is 647.
    if (by > int64_t(INT32_MAX) - from || by < int64_t(INT32_MIN) - from) damaged("a pointer position is out of range");
    return int32_t(from + by);
}

std::vector<ReplayFrame> readFrames(ReplayReader& r) {
    std::vector<ReplayFrame> frames(r.count(Replay::kMaxFrames, "frames"));
    // Must begin as writeFrames does: other defaults in ReplayFrame would alter the opening frames
    // of files already written.
    ReplayFrame last;
    for (ReplayFrame& f : frames) {
        const uint8_t flags = r.byte();
        // A position or time that is not flagged carries over from the frame before; the buttons
        // are replaced every time.
        f = last;
        f.buttons = flags & kButtonBits;
        if (flags & kMoved) {
            f.x = moved(last.x, r.signedVarint());
            f.y = moved(last.y, r.signedVarint());
        }
        if (flags & kTimeChanged) {
            uint64_t t = r.varint();
            if (t > UINT32_MAX) damaged("a frame time is out of range");
            f.time = uint32_t(t);
        }
        last = f;
    }
    return frames;
}

// Needs the events in frame order: the step is unsigned, and going back would wrap to a huge
// number that readEvents refuses. Events before frames 5, 5 and 9 give the steps 5, 0 and 4.
void writeEvents(ReplayWriter& w, const std::vector<ReplayEvent>& events) {
    w.varint(events.size());
    uint32_t frame = 0;
    for (const ReplayEvent& e : events) {
        w.varint(e.frame - frame);
        frame = e.frame;
        w.byte(uint8_t(e.kind));
        w.signedVarint(e.value);
        w.signedVarint(e.value2);
    }
}

std::vector<ReplayEvent> readEvents(ReplayReader& r, size_t frameCount) {
    std::vector<ReplayEvent> events(r.count(Replay::kMaxEvents, "events"));
    // Stays at or below frameCount, so that frameCount - frame cannot wrap. With 10 frames and
    // this at 8, a step of 2 is accepted and 3 is refused.
    uint64_t frame = 0;
    for (ReplayEvent& e : events) {
        // An event may follow the last frame (it is then never played), but no further; the
        // change is checked before it is added, so that no sum wraps around to an earlier frame.
        const uint64_t step = r.varint();
        if (step > frameCount - frame) damaged("an event comes after the last frame");
        frame += step;
        e.frame = uint32_t(frame);
        const uint8_t kind = r.byte();
        // The cast below would take any byte. The test counts on the kinds being an unbroken run
        // from Back to BoardShown; a kind added after them needs the upper bound moved.
        if (kind < uint8_t(ReplayEvent::Kind::Back) || kind > uint8_t(ReplayEvent::Kind::BoardShown))
            damaged("an event is of no known kind");
        e.kind = ReplayEvent::Kind(kind);
        e.value = r.signedVarint();
        e.value2 = r.signedVarint();
    }
    return events;
}

void writeResult(ReplayWriter& w, const std::optional<ReplayResult>& result) {
    w.byte(result ? 1 : 0);
    if (!result) return;
    w.signedVarint(result->level);
    w.signedVarint(result->score);
    w.text(result->outcome);
    w.signedVarint(result->bestScore);
}

// Narrows only after the test, so a stored number that does not fit ends the reading instead of
// turning into another one.
int boundedInt(int64_t v, const char* what) {
    if (v < INT32_MIN || v > INT32_MAX) damaged(std::string(what) + " is out of range");
    return int(v);
}

// Marks are written as 0 or 1, so any other byte means the data is wrong or the reading has lost
// its place.
bool flag(ReplayReader& r, const char* what) {
    const uint8_t b = r.byte();
    if (b > 1) damaged(std::string(what) + " is neither yes nor no");
    return b == 1;
}

std::optional<ReplayResult> readResult(ReplayReader& r) {
    if (!flag(r, "the result's mark")) return std::nullopt;
    ReplayResult result;
    result.level = boundedInt(r.signedVarint(), "the result's level");
    result.score = boundedInt(r.signedVarint(), "the result's score");
    result.outcome = r.text("outcome");
    result.bestScore = boundedInt(r.signedVarint(), "the result's best score");
    return result;
}

// Holds the header's texts, the frames and the events to the limits that ReplayReader::count
// applies, so that going over them fails at encoding and not when the file is opened.
void checkLimits(const Replay& replay) {
    const ReplayHeader& h = replay.header;
    auto text = [](const std::string& s, const char* what) {
        if (s.size() > Replay::kMaxTextBytes)
            throw ReplayError(std::string("the replay cannot hold ") + what + " of more than " +
                              std::to_string(Replay::kMaxTextBytes) + " bytes");
    };
    text(h.gameVersion, "a game version");
    text(h.recordedBy, "a recorder's name");
    text(h.playerName, "a player's name");
    if (h.profileRecord) text(*h.profileRecord, "a profile record");
    if (replay.frames.size() > Replay::kMaxFrames)
        throw ReplayError("the replay cannot hold more than " + std::to_string(Replay::kMaxFrames) + " frames");
    if (replay.events.size() > Replay::kMaxEvents)
        throw ReplayError("the replay cannot hold more than " + std::to_string(Replay::kMaxEvents) + " events");
}

std::string payloadOf(const Replay& replay) {
    checkLimits(replay);
    ReplayWriter w;
    const ReplayHeader& h = replay.header;
    w.text(h.gameVersion);
    w.fixed64(h.contentHash);
    w.fixed64(h.seed);
    w.signedVarint(h.clockTicks);
    w.text(h.recordedBy);
    w.text(h.playerName);
    w.byte(h.admob);
    w.byte(h.applovin);
    w.byte(h.social);
    w.byte(h.profileRecord ? 1 : 0);
    if (h.profileRecord) w.text(*h.profileRecord);
    writeFrames(w, replay.frames);
    writeEvents(w, replay.events);
    writeResult(w, replay.result);
    w.byte(replay.cut ? 1 : 0);
    return std::move(w.bytes());
}

Replay replayOf(std::string_view payload) {
    ReplayReader r(payload);
    Replay replay;
    ReplayHeader& h = replay.header;
    h.gameVersion = r.text("game version");
    h.contentHash = r.fixed64();
    h.seed = r.fixed64();
    h.clockTicks = r.signedVarint();
    h.recordedBy = r.text("recorder's name");
    h.playerName = r.text("player's name");
    h.admob = r.byte();
    h.applovin = r.byte();
    h.social = r.byte();
    if (flag(r, "the profile's mark")) h.profileRecord = r.text("profile record");
    replay.frames = readFrames(r);
    // The frames must be read first, since their number bounds the events.
    replay.events = readEvents(r, replay.frames.size());
    replay.result = readResult(r);
    replay.cut = flag(r, "the cut mark");
    // Every field can pass and the layout still be wrong; the payload has to be used up exactly.
    if (r.left() != 0) damaged("bytes are left over after its end");
    return replay;
}

void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char(uint8_t(v >> (8 * i))));
}
// Needs four bytes from `at` on. The step through uint8_t matters where char is signed: a byte of
// 0x80 or more would otherwise widen with its upper bits set.
uint32_t get32(std::string_view in, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(in[at + size_t(i)])) << (8 * i);
    return v;
}

}  // namespace

std::string ReplayCodec::encode(const Replay& replay) {
    std::string payload = payloadOf(replay);
    // This bound also keeps the size within the int that the compressor takes.
    if (payload.size() > Replay::kMaxPayloadBytes) throw ReplayError("the replay is larger than a replay may be");
    int packedLength = 0;
    // The compressor's buffer is the caller's to free; the pointer does so on every way out, also
    // when a later line throws.
    std::unique_ptr<unsigned char, decltype(&std::free)> packed(
        stbi_zlib_compress(reinterpret_cast<unsigned char*>(payload.data()), int(payload.size()), &packedLength, 8),
        &std::free);
    if (!packed) throw ReplayError("the replay could not be compressed");
    std::string body(reinterpret_cast<const char*>(packed.get()), size_t(packedLength));
    // The layout decode reads by offset: magic at 0, version at 4, length at 6, checksum at 10,
    // body from 14. The length is that of the unpacked payload, the checksum that of the packed
    // body.
    std::string out(kMagic, sizeof kMagic);
    out.push_back(char(Replay::kFormatVersion & 0xFF));
    out.push_back(char(Replay::kFormatVersion >> 8));
    put32(out, uint32_t(payload.size()));
    put32(out, crc32Of(body));
    out += body;
    if (out.size() > Replay::kMaxFileBytes) throw ReplayError("the replay is larger than a replay file may be");
    return out;
}

// Each check clears the way for the next: the size before fixed offsets are read, the version
// before the rest is taken to have this layout, the length before memory is taken, the checksum
// before unpacking.
Replay ReplayCodec::decode(std::string_view bytes) {
    if (bytes.size() < kFixedHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        throw ReplayError("not a replay file");
    const unsigned version = unsigned(uint8_t(bytes[4])) | unsigned(uint8_t(bytes[5])) << 8;
    if (version != Replay::kFormatVersion)
        throw ReplayError("the replay is of format version " + std::to_string(version) + ", this game reads version " +
                          std::to_string(Replay::kFormatVersion));
    if (bytes.size() > Replay::kMaxFileBytes) throw ReplayError("the replay is larger than a replay file may be");
    const uint32_t length = get32(bytes, 6);
    if (length > Replay::kMaxPayloadBytes) damaged("its length is beyond what a replay may hold");
    std::string_view body = bytes.substr(kFixedHeaderBytes);
    if (crc32Of(body) != get32(bytes, 10)) damaged("its checksum does not match");
    // One byte more than announced: a payload that unpacks longer is told apart from one that fits.
    std::string payload(size_t(length) + 1, '\0');
    // For a length of 100 the buffer has 101 bytes: 99 or 101 bytes unpacked fail the comparison,
    // and still more does not fit and gives a negative result.
    const int unpacked = stbi_zlib_decode_buffer(payload.data(), int(payload.size()), body.data(), int(body.size()));
    if (unpacked < 0 || uint32_t(unpacked) != length) damaged("its compressed data does not unpack to its length");
    // Drops the spare byte, which replayOf would otherwise count as left over.
    payload.resize(length);
    return replayOf(payload);
}
