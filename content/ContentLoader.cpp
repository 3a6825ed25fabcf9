#include "content/ContentLoader.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "content/ContentError.h"

namespace {

using nlohmann::json;

// Walks the document keeping the key path, so every error can say where it is.
class Reader {
public:
    Reader(const json& node, std::string file, std::string path)
        : node_(node), file_(std::move(file)), path_(std::move(path)) {}

    [[noreturn]] void fail(const std::string& what) const {
        throw ContentError(file_ + ": " + (path_.empty() ? "top level" : path_) + ": " + what);
    }

    Reader at(const std::string& key) const {
        if (!node_.is_object()) fail("expected an object");
        auto it = node_.find(key);
        if (it == node_.end()) Reader(node_, file_, join(key)).fail("missing key, expected it to be present");
        seen_.insert(key);
        return Reader(*it, file_, join(key));
    }
    Reader at(size_t index) const {
        return Reader(node_.at(index), file_, path_ + "[" + std::to_string(index) + "]");
    }

    size_t arraySize(size_t minimum, const std::string& what) const {
        if (!node_.is_array()) fail("expected a list of " + what + ", found " + typeName());
        if (node_.size() < minimum)
            fail("expected at least " + std::to_string(minimum) + " " + what + ", found " +
                 std::to_string(node_.size()));
        return node_.size();
    }
    int integer(int minimum = INT32_MIN) const {
        if (!node_.is_number_integer()) fail("expected a whole number, found " + typeName());
        long long v = node_.get<long long>();
        if (v < minimum || v > INT32_MAX)
            fail("expected a whole number of at least " + std::to_string(minimum));
        return int(v);
    }
    float number() const {
        if (!node_.is_number()) fail("expected a number, found " + typeName());
        return node_.get<float>();
    }
    float positive() const {
        float v = number();
        if (!(v > 0)) fail("expected a number above 0");
        return v;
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
    // "#RRGGBB" or "#RRGGBBAA".
    engine::Color color() const {
        std::string s = node_.is_string() ? node_.get<std::string>() : "";
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                  s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!ok) fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + node_.dump());
        auto channel = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16); };
        return engine::Color::from8bit(channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 255);
    }
    // Typos in key names would silently fall back to defaults; refuse them instead.
    void noOtherKeys() const {
        for (auto& [key, value] : node_.items())
            if (!seen_.contains(key)) Reader(value, file_, join(key)).fail("unknown key");
    }

private:
    std::string join(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
    std::string typeName() const {
        if (node_.is_null()) return "null";
        if (node_.is_boolean()) return "true/false";
        if (node_.is_number()) return "a number " + node_.dump();
        if (node_.is_string()) return "a string " + node_.dump();
        if (node_.is_array()) return "a list";
        return "an object";
    }

    const json& node_;
    std::string file_;
    std::string path_;
    mutable std::set<std::string> seen_;
};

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
    struct IntField {
        const char* key;
        int StageConfig::*field;
        int minimum;
    };
    static const IntField ints[] = {
        {"initFloor", &StageConfig::initFloor, 0},
        {"stepFloor", &StageConfig::stepFloor, 0},
        {"maxFloor", &StageConfig::maxFloor, 8},
        {"vguardInitLevel", &StageConfig::vguardInitLevel, 1},
        {"vguardInitNum", &StageConfig::vguardInitNum, 0},
        {"moveHGuardInitLevel", &StageConfig::moveHGuardInitLevel, 1},
        {"moveHGuardInitNum", &StageConfig::moveHGuardInitNum, 0},
        {"stepVGuardLevel", &StageConfig::stepVGuardLevel, 0},
        {"stepVGuardNum", &StageConfig::stepVGuardNum, 0},
        {"vguardNumLimit", &StageConfig::vguardNumLimit, 0},
        {"stepMoveHGuardLevel", &StageConfig::stepMoveHGuardLevel, 0},
        {"stepMoveHGuardNum", &StageConfig::stepMoveHGuardNum, 0},
        {"hguardNumLimit", &StageConfig::hguardNumLimit, 0},
        {"itemSpeedupInitNum", &StageConfig::itemSpeedupInitNum, 0},
        {"itemSpeedupStepNum", &StageConfig::itemSpeedupStepNum, 0},
        {"itemSpeedupNumLimit", &StageConfig::itemSpeedupNumLimit, 0},
        {"levelPassPrizeDiamond", &StageConfig::levelPassPrizeDiamond, 0},
        {"stepLevelPassPrizeDiamond", &StageConfig::stepLevelPassPrizeDiamond, 0},
        {"passVideoBonus", &StageConfig::passVideoBonus, 0},
    };
    for (const auto& f : ints) s.*(f.field) = r.at(f.key).integer(f.minimum);
    s.floorGap = r.at("floorGap").positive();
    s.delayPlaySecond = r.at("delayPlaySecond").positive();
    s.enableHue = r.at("enableHue").boolean();
    s.failWaitContinueTimeSecond = r.at("failWaitContinueTimeSecond").positive();
    r.noOtherKeys();
    // The floor draws need T >= 6 (speed-up items come from [4, T - 1)).
    if (s.initFloor + s.stepFloor < 5)
        r.fail("expected initFloor + stepFloor of at least 5, so level 1 has 6 floors or more");
    return s;
}

Audios readAudios(const Reader& r) {
    Audios a;
    a.bg = r.at("bg").text();
    a.button = r.at("button").text();
    a.clipTrap = r.at("clipTrap").text();
    a.floorBreak = r.at("floorBreak").text();
    a.speedUp = r.at("speedUp").text();
    a.bounce = r.at("bounce").text();
    a.failed = r.at("failed").text();
    a.diamond = r.at("diamond").text();
    a.daySign = r.at("daySign").text();
    r.noOtherKeys();
    return a;
}

ContentData::Ads readAds(const Reader& r) {
    ContentData::Ads a;
    Reader admob = r.at("admob");
    a.appId = admob.at("appId").text();
    a.bannerAdId = admob.at("bannerAdId").text();
    a.videoAdId = admob.at("videoAdId").text();
    Reader devices = admob.at("testDevices");
    for (size_t i = 0, n = devices.arraySize(0, "test device identifiers"); i < n; ++i)
        a.testDevices.push_back(devices.at(i).text());
    admob.noOtherKeys();
    Reader applovin = r.at("applovin");
    Reader zone = applovin.at("zoneId");
    a.appLovinZoneId = zone.text();
    if (a.appLovinZoneId.size() != 16 || a.appLovinZoneId.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        zone.fail("expected 16 hexadecimal digits, found \"" + a.appLovinZoneId + "\"");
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
    bool plain = std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; });
    if (url.rfind("https://", 0) != 0 || url.size() <= 8 || !plain)
        r.at("googlePlayUrl").fail("expected an https:// address without spaces, found \"" + url + "\"");
    r.noOtherKeys();
    return s;
}

}  // namespace

ContentData ContentLoader::parse(const std::string& text, const std::string& fileName) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        throw ContentError(fileName + ": not valid JSON (" + std::string(e.what()) + ")");
    }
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
    d.maxSpeed = ball.at("maxSpeed").positive();
    d.bounceSpeed = ball.at("bounceSpeed").positive();
    d.acc = ball.at("acc").number();
    if (!(d.acc < 0)) ball.at("acc").fail("expected a negative number (down)");
    if (!(d.bounceSpeed < d.maxSpeed)) ball.at("bounceSpeed").fail("expected less than maxSpeed");
    ball.noOtherKeys();

    d.audios = readAudios(root.at("audios"));

    Reader balls = root.at("balls");
    for (size_t i = 0, n = balls.arraySize(1, "balls"); i < n; ++i) {
        Reader b = balls.at(i);
        d.balls.push_back({b.at("name").text(), b.at("shape").text(), b.at("color").color(),
                           b.at("unlockDiamond").integer(0)});
        b.noOtherKeys();
    }
    Reader effects = root.at("effects");
    for (size_t i = 0, n = effects.arraySize(1, "effects"); i < n; ++i) {
        Reader e = effects.at(i);
        d.effects.push_back({e.at("name").text(), e.at("kind").text(), e.at("unlockDiamond").integer(0),
                             e.at("scale").integer(1)});
        e.noOtherKeys();
    }
    Reader prizes = root.at("dayPrize");
    size_t prizeCount = prizes.arraySize(7, "daily prizes");
    if (prizeCount != 7) prizes.fail("expected exactly 7 daily prizes, found " + std::to_string(prizeCount));
    for (size_t i = 0; i < prizeCount; ++i) d.dayPrize.push_back(prizes.at(i).integer(0));
    d.ads = readAds(root.at("ads"));
    d.social = readSocial(root.at("social"));
    root.noOtherKeys();
    return d;
}

ContentData ContentLoader::loadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path + ": cannot be read (missing or not accessible)");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path);
}

std::string ContentLoader::defaultPath() {
    return std::string(CORVALIN_CONTENT_DIR) + "/config.json";
}
