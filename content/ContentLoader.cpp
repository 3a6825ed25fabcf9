/*
 * Turns the JSON content file into a ContentData, or throws a ContentError at the first thing it
 * finds wrong. Loading checks the path and size, reads the bytes and hands them to the parser,
 * which walks the document section by section. A Reader stands for one node together with its key
 * path; stepping to a child gives a new Reader, and the typed getters check and convert the value.
 * Each Reader remembers the keys asked of it, so the check for unknown keys has to come last and
 * on that same Reader.
 */
#include "content/ContentLoader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <sys/stat.h>

#include "content/ContentError.h"
#include "content/ContentHash.h"
#include "content/ContentNames.h"
#include "platform/BoundedJson.h"
#include "platform/online/BoardUrl.h"

namespace {

using nlohmann::json;
using platform::BoundedJson;

// The shipped file is a few kilobytes and five levels deep.
constexpr size_t kMaxFileBytes = 1 << 20;
constexpr int kMaxDepth = 16;
// Prices and prizes in diamonds.
constexpr int kMaxPrice = 1000000;

// Stream formatting keeps the limits short in messages: 4 prints as "4", where std::to_string
// would give "4.000000".
std::string numberText(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Walks the document keeping the key path, so every error can say where it is.
class Reader {
public:
    // A new Reader begins with no keys seen, even when another Reader for the same node exists.
    Reader(const json& node, std::string file, std::string path)
        : node_(node), file_(std::move(file)), path_(std::move(path)) {}

    // Gives messages such as "config.json: stage.floorGap: expected ...". Being noreturn, it may
    // end a function that returns a value, as name() does.
    [[noreturn]] void fail(const std::string& what) const {
        throw ContentError(file_ + ": " + (path_.empty() ? "top level" : path_) + ": " + what);
    }

    // Marks the key as read, which noOtherKeys() relies on. For a missing key the temporary Reader
    // serves only to put that key in the error's path; its node is still the parent.
    Reader at(const std::string& key) const {
        if (!node_.is_object()) fail("expected an object");
        auto it = node_.find(key);
        if (it == node_.end()) Reader(node_, file_, join(key)).fail("missing key, expected it to be present");
        seen_.insert(key);
        return Reader(*it, file_, join(key));
    }
    // An optional key: whether the object has it.
    bool has(const std::string& key) const { return node_.is_object() && node_.contains(key); }
    // The path gets the position, as in "colors[2]". Callers keep the index below the result of
    // arraySize(), which also makes sure that the node is a list.
    Reader at(size_t index) const {
        return Reader(node_.at(index), file_, path_ + "[" + std::to_string(index) + "]");
    }

    // A minimum of 0 accepts an empty list, but the key itself must still be there.
    size_t arraySize(size_t minimum, const std::string& what) const {
        if (!node_.is_array()) fail("expected a list of " + what + ", found " + typeName());
        if (node_.size() < minimum)
            fail("expected at least " + std::to_string(minimum) + " " + what + ", found " +
                 std::to_string(node_.size()));
        return node_.size();
    }
    // A whole number in [minimum, maximum]; the message names the range.
    int integer(int minimum, int maximum) const {
        std::string range = "expected a whole number from " + std::to_string(minimum) + " to " + std::to_string(maximum);
        // The JSON type decides, not the value: 3.0 is a floating-point number and is refused, 3
        // is accepted.
        if (!node_.is_number_integer()) fail(range + ", found " + typeName());
        bool inRange = node_.is_number_unsigned() ? node_.get<uint64_t>() <= uint64_t(maximum)
                                                  : node_.get<int64_t>() >= minimum && node_.get<int64_t>() <= maximum;
        if (!inRange) fail(range + ", found " + BoundedJson::quote(node_));
        return int(node_.get<int64_t>());
    }
    // A number in [minimum, maximum]; the message names the range.
    float number(double minimum, double maximum) const {
        std::string range = "expected a number from " + numberText(minimum) + " to " + numberText(maximum);
        if (!node_.is_number()) fail(range + ", found " + typeName());
        double v = node_.get<double>();
        // Compared as a double, before the narrowing to float. Written as a negated test, so that
        // a value that compares false with everything, such as NaN, would be refused too.
        if (!(v >= minimum && v <= maximum)) fail(range + ", found " + BoundedJson::quote(node_));
        return float(v);
    }
    // One of the names the game makes itself.
    template <size_t N>
    std::string name(const std::array<std::string_view, N>& known) const {
        // text() comes first, so a wrong type or an empty string gets its own message instead of
        // the list of names.
        std::string s = text();
        if (std::find(known.begin(), known.end(), s) != known.end()) return s;
        std::string list;
        for (std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
        fail("expected one of " + list + ", found " + BoundedJson::quote(node_));
    }
    bool boolean() const {
        if (!node_.is_boolean()) fail("expected true or false, found " + typeName());
        return node_.get<bool>();
    }
    std::string text() const {
        if (!node_.is_string() || node_.get<std::string>().empty())
            fail("expected a non-empty string, found " + typeName());
        return node_.get<std::string>();
    }
    // A string that may be empty (a setting left unset).
    std::string textOrEmpty() const {
        if (!node_.is_string()) fail("expected a string, found " + typeName());
        return node_.get<std::string>();
    }
    // "#RRGGBB" or "#RRGGBBAA".
    engine::Color color() const {
        // A value that is not a string becomes "", which fails the length test below, so one
        // message covers both cases.
        std::string s = node_.is_string() ? node_.get<std::string>() : "";
        // All characters are checked before std::stoi sees them, because it would accept a sign or
        // a leading space and stop quietly at the first character that is not a digit.
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                  s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!ok) fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + typeName());
        // Reads two digits at position i: "#3498DB" gives 52, 152 and 219, with alpha 255 as there
        // is no fourth pair.
        auto channel = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16); };
        return engine::Color::from8bit(channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 255);
    }
    // Typos in key names would silently fall back to defaults; refuse them instead.
    void noOtherKeys() const {
        // Looks only at the direct keys of this object, so every nested object needs its own call.
        // has() does not count as reading a key; at() does.
        for (auto& [key, value] : node_.items())
            if (!seen_.contains(key)) Reader(value, file_, join(key)).fail("unknown key");
    }

private:
    // Keys come from the file: a long or odd one is cut short in the path.
    std::string join(const std::string& key) const {
        std::string k = BoundedJson::shortText(key);
        return path_.empty() ? k : path_ + "." + k;
    }
    // Numbers and strings are quoted in the message; for a list or an object only the kind is
    // named, not its contents.
    std::string typeName() const {
        if (node_.is_null()) return "null";
        if (node_.is_boolean()) return "true/false";
        if (node_.is_number()) return "a number " + BoundedJson::quote(node_);
        if (node_.is_string()) return "a string " + BoundedJson::quote(node_);
        if (node_.is_array()) return "a list";
        return "an object";
    }

    // A reference into the parsed document, which must outlive every Reader made from it. parse()
    // holds the document for its whole run.
    const json& node_;
    std::string file_;
    std::string path_;
    // Mutable because at() is const yet has to record the key.
    mutable std::set<std::string> seen_;
};

// A new colour needs its line here before noOtherKeys(), or files that contain it are refused.
ColorGroup readColorGroup(const Reader& r) {
    ColorGroup g;
    g.cylinder = r.at("cylinder").color();
    g.ball = r.at("ball").color();
    g.safeFloor = r.at("safeFloor").color();
    g.deadFloor = r.at("deadFloor").color();
    g.targetFloor = r.at("targetFloor").color();
    r.noOtherKeys();
    return g;
}

StageConfig readStage(const Reader& r) {
    StageConfig s;
    // Ranges the game can play: the floor counts, budgets and levels below never overflow an int
    // (the longest level has 1000 floors; levels go to a million).
    struct IntField {
        // Ties a key of the file to the StageConfig member it fills, so a new whole-number setting
        // is one more row in the table.
        const char* key;
        int StageConfig::*field;
        int minimum, maximum;
    };
    static const IntField ints[] = {
        {"initFloor", &StageConfig::initFloor, 0, 1000},
        {"stepFloor", &StageConfig::stepFloor, 0, 100},
        {"maxFloor", &StageConfig::maxFloor, 8, 1000},
        {"vguardInitLevel", &StageConfig::vguardInitLevel, 1, 1000},
        {"vguardInitNum", &StageConfig::vguardInitNum, 0, 1000},
        {"moveHGuardInitLevel", &StageConfig::moveHGuardInitLevel, 1, 1000},
        {"moveHGuardInitNum", &StageConfig::moveHGuardInitNum, 0, 1000},
        {"stepVGuardLevel", &StageConfig::stepVGuardLevel, 0, 1000},
        {"stepVGuardNum", &StageConfig::stepVGuardNum, 0, 100},
        {"vguardNumLimit", &StageConfig::vguardNumLimit, 0, 1000},
        {"stepMoveHGuardLevel", &StageConfig::stepMoveHGuardLevel, 0, 1000},
        {"stepMoveHGuardNum", &StageConfig::stepMoveHGuardNum, 0, 100},
        {"hguardNumLimit", &StageConfig::hguardNumLimit, 0, 1000},
        {"itemSpeedupInitNum", &StageConfig::itemSpeedupInitNum, 0, 100},
        {"itemSpeedupStepNum", &StageConfig::itemSpeedupStepNum, 0, 100},
        {"itemSpeedupNumLimit", &StageConfig::itemSpeedupNumLimit, 0, 100},
        {"levelPassPrizeDiamond", &StageConfig::levelPassPrizeDiamond, 0, kMaxPrice},
        {"stepLevelPassPrizeDiamond", &StageConfig::stepLevelPassPrizeDiamond, 0, kMaxPrice},
        {"passVideoBonus", &StageConfig::passVideoBonus, 0, kMaxPrice},
    };
    // Going through at() also marks each key as read, and makes every key of the table required.
    for (const auto& f : ints) s.*(f.field) = r.at(f.key).integer(f.minimum, f.maximum);
    s.floorGap = r.at("floorGap").number(0.5, 4);
    s.delayPlaySecond = r.at("delayPlaySecond").number(0.1, 10);
    s.enableHue = r.at("enableHue").boolean();
    s.failWaitContinueTimeSecond = r.at("failWaitContinueTimeSecond").number(1, 60);
    r.noOtherKeys();
    // The floor draws need a level of 6 floors or more (speed-up items come from [4, T - 1)), and
    // floor counts are 4k + 1: level 1 needs 8 before the rounding.
    if (s.initFloor + s.stepFloor < 8)
        r.fail("expected initFloor + stepFloor of at least 8, so level 1 has 9 floors or more");
    return s;
}

// The background comes from the music loops, all the other entries from the sound clips. A name
// outside its list stops the load here, rather than when the sound is first played.
Audios readAudios(const Reader& r) {
    Audios a;
    a.bg = r.at("bg").name(ContentNames::musicLoops);
    a.button = r.at("button").name(ContentNames::soundClips);
    a.clipTrap = r.at("clipTrap").name(ContentNames::soundClips);
    a.floorBreak = r.at("floorBreak").name(ContentNames::soundClips);
    a.speedUp = r.at("speedUp").name(ContentNames::soundClips);
    a.bounce = r.at("bounce").name(ContentNames::soundClips);
    a.failed = r.at("failed").name(ContentNames::soundClips);
    a.diamond = r.at("diamond").name(ContentNames::soundClips);
    a.daySign = r.at("daySign").name(ContentNames::soundClips);
    r.noOtherKeys();
    return a;
}

ContentData::Ads readAds(const Reader& r) {
    ContentData::Ads a;
    // Kept in a variable because the keys read are remembered in this Reader: asking for "admob"
    // again would give one that has seen none, and noOtherKeys() would then refuse them all.
    Reader admob = r.at("admob");
    a.appId = admob.at("appId").text();
    a.bannerAdId = admob.at("bannerAdId").text();
    a.videoAdId = admob.at("videoAdId").text();
    Reader devices = admob.at("testDevices");
    // The list may be empty, but each identifier in it must not be.
    for (size_t i = 0, n = devices.arraySize(0, "test device identifiers"); i < n; ++i)
        a.testDevices.push_back(devices.at(i).text());
    admob.noOtherKeys();
    Reader applovin = r.at("applovin");
    Reader zone = applovin.at("zoneId");
    a.appLovinZoneId = zone.text();
    // text() has already refused an empty value. Failing through zone makes the message name
    // ads.applovin.zoneId.
    if (a.appLovinZoneId.size() != 16 || a.appLovinZoneId.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        zone.fail("expected 16 hexadecimal digits, found " + BoundedJson::quote(a.appLovinZoneId));
    applovin.noOtherKeys();
    r.noOtherKeys();
    return a;
}

ContentData::Social readSocial(const Reader& r) {
    ContentData::Social s;
    s.leaderboardId = r.at("leaderboardId").text();
    s.googlePlayUrl = r.at("googlePlayUrl").text();
    // Players are sent to it: only a secure web address, with nothing that could break the text.
    const std::string& url = s.googlePlayUrl;
    // Lets through only visible ASCII characters: no spaces, control characters or bytes of 0x7f
    // and above.
    bool plain = std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; });
    if (url.rfind("https://", 0) != 0 || url.size() <= 8 || !plain)
        r.at("googlePlayUrl").fail("expected an https:// address without spaces, found " + BoundedJson::quote(url));
    // at() throws on a missing key, hence the has() before it. A missing key and "" both leave the
    // board empty.
    if (r.has("board")) s.board = r.at("board").textOrEmpty();  // optional: the local leaderboard
    if (!s.board.empty()) {
        try {
            // Called only for the exception it throws on a bad address; the parsed result is
            // dropped, and the text is stored as written.
            platform::BoardUrl::parse(s.board);
        } catch (const platform::BoardUrlError& e) {
            // Turned into a ContentError, so that this failure also names the file and the key.
            r.at("board").fail(std::string(e.what()) + ", or \"\" for the local leaderboard");
        }
    }
    r.noOtherKeys();
    return s;
}

}  // namespace

// The sections are read in a fixed order and the first error ends the load, so a file with several
// mistakes reports one at a time. Nothing partly filled is returned.
ContentData ContentLoader::parse(const std::string& text, const std::string& fullName) {
    const std::string fileName = BoundedJson::shortText(fullName, 160);
    json doc;
    try {
        doc = BoundedJson::parse(text, kMaxDepth);
    } catch (const platform::JsonTextError& e) {
        throw ContentError(fileName + ": " + e.what());
    }
    // The empty path makes errors here say "top level" and leaves the first key without a leading
    // dot.
    Reader root(doc, fileName, "");
    ContentData d;

    Reader colors = root.at("colors");
    for (size_t i = 0, n = colors.arraySize(1, "colour groups"); i < n; ++i)
        d.colors.push_back(readColorGroup(colors.at(i)));

    Reader bgs = root.at("backgrounds");
    for (size_t i = 0, n = bgs.arraySize(1, "backgrounds"); i < n; ++i)
        d.backgrounds.push_back(bgs.at(i).text());

    d.stage = readStage(root.at("stage"));

    Reader ball = root.at("ball");
    d.maxSpeed = ball.at("maxSpeed").number(1, 50);
    d.bounceSpeed = ball.at("bounceSpeed").number(1, 50);
    d.acc = ball.at("acc").number(-100, -1);  // down
    // Equal speeds are refused as well. The second at() is there only to give the error the path
    // ball.bounceSpeed.
    if (!(d.bounceSpeed < d.maxSpeed)) ball.at("bounceSpeed").fail("expected less than maxSpeed");
    ball.noOtherKeys();

    d.audios = readAudios(root.at("audios"));

    Reader balls = root.at("balls");
    for (size_t i = 0, n = balls.arraySize(1, "balls"); i < n; ++i) {
        Reader b = balls.at(i);
        // The values fill the struct by position, so their order must follow the members of
        // ContentData::Ball. They are also read in this order, left to right.
        d.balls.push_back({b.at("name").text(), b.at("shape").name(ContentNames::ballShapes), b.at("color").color(),
                           b.at("unlockDiamond").integer(0, kMaxPrice)});
        b.noOtherKeys();
    }
    Reader effects = root.at("effects");
    for (size_t i = 0, n = effects.arraySize(1, "effects"); i < n; ++i) {
        Reader e = effects.at(i);
        // By position again: name, kind, price, scale. The last two are both int, so swapping them
        // would still compile.
        d.effects.push_back({e.at("name").text(), e.at("kind").name(ContentNames::effectKinds),
                             e.at("unlockDiamond").integer(0, kMaxPrice), e.at("scale").integer(1, 1000)});
        e.noOtherKeys();
    }
    Reader prizes = root.at("dayPrize");
    size_t prizeCount = prizes.arraySize(7, "daily prizes");
    // arraySize() has already refused fewer than 7, so this catches a longer list.
    if (prizeCount != 7) prizes.fail("expected exactly 7 daily prizes, found " + std::to_string(prizeCount));
    for (size_t i = 0; i < prizeCount; ++i) d.dayPrize.push_back(prizes.at(i).integer(0, kMaxPrice));
    d.ads = readAds(root.at("ads"));
    d.social = readSocial(root.at("social"));
    // Comes after every section has been asked for; a section read below this line would be
    // reported as an unknown key.
    root.noOtherKeys();
    // Hashes the text as given, not the parsed values, so even a change of spacing or line ends
    // gives another hash.
    d.sourceHash = ContentHash::of(text);
    return d;
}

ContentData ContentLoader::loadFile(const std::string& fullPath) {
    const std::string path = BoundedJson::shortText(fullPath, 160);
    // Say what is wrong with the path before reading: a folder, a device or a pipe would
    // otherwise read as bad JSON, endless data or a start that never ends.
    struct stat info {};
    // stat() follows symbolic links, so a link to a regular file is accepted.
    if (::stat(fullPath.c_str(), &info) != 0) throw ContentError(path + ": cannot be read (missing or not accessible)");
    if (S_ISDIR(info.st_mode)) throw ContentError(path + ": is a folder, expected a content file");
    if (!S_ISREG(info.st_mode)) throw ContentError(path + ": is not a regular file, expected a content file");
    if (size_t(info.st_size) > kMaxFileBytes)
        throw ContentError(path + ": is larger than 1 MiB, expected a content file of a few kilobytes");
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) throw ContentError(path + ": cannot be read (missing or not accessible)");
    // One byte more than the limit: if the file has grown since stat(), the extra byte shows it,
    // and the read still stays bounded.
    std::string text(kMaxFileBytes + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    // A normal file ends before the buffer is full, which sets the stream's fail state. That is
    // expected here, and gcount() tells how many bytes are real.
    text.resize(size_t(in.gcount()));
    if (text.size() > kMaxFileBytes)
        throw ContentError(path + ": is larger than 1 MiB, expected a content file of a few kilobytes");
    return parse(text, path);
}

// The directory is a macro fixed at compile time, so content kept elsewhere has to be loaded by
// passing its path to loadFile().
std::string ContentLoader::defaultPath() {
    return std::string(CORVALIN_CONTENT_DIR) + "/config.json";
}
