/*
 * Checks that the shipped content loads and that spoiled content is refused with one short message
 * saying where it is wrong and what was expected. Most bad documents are made from the shipped
 * one: parse it, damage one place, write it out as text and give that to the loader, so the
 * message can be traced to that one change. The last two tests run the game's binary through a
 * shell and look at its exit status and at everything it prints. They need that binary built, and
 * the table of bad content needs the shipped file to be valid.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "content/ContentError.h"
#include "content/ContentLoader.h"

namespace {

using nlohmann::json;

// Reads the file anew on each call, so a caller may damage its copy freely. This goes past the
// loader's own checks and needs only well-formed JSON.
json shipped() {
    std::ifstream in(ContentLoader::defaultPath());
    return json::parse(in);
}

// Gives the message of the ContentError, or an empty string when the text is accepted. An empty
// string matches no expected prefix, so content that should have been refused and was not fails
// the test. An exception of another type is not caught here and fails the test as well.
std::string errorOf(const std::string& text) {
    try {
        ContentLoader::parse(text, "config.json");
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}

TEST(ContentLoaderTest, TheShippedContentLoadsWhole) {
    ContentData d = ContentLoader::loadFile(ContentLoader::defaultPath());
    // Lower bounds, so that colours, balls and effects can be added to the content without
    // touching this test; the daily prizes must be exactly seven.
    EXPECT_GE(d.colors.size(), 3u);
    EXPECT_GE(d.balls.size(), 8u);
    EXPECT_GE(d.effects.size(), 6u);
    EXPECT_EQ(d.dayPrize.size(), 7u);
    EXPECT_EQ(d.balls[0].unlockDiamond, 0);
    EXPECT_FLOAT_EQ(d.stage.floorGap, 1.0f);
    EXPECT_EQ(d.audios.floorBreak, "floorBreak");
    EXPECT_EQ(d.ads.appLovinZoneId.size(), 16u);
    EXPECT_FALSE(d.ads.videoAdId.empty());
    EXPECT_FALSE(d.social.leaderboardId.empty());
    EXPECT_EQ(d.social.googlePlayUrl.rfind("https://", 0), 0u);
    EXPECT_EQ(d.social.board, "") << "the local leaderboard unless a board is given";
}

// Text put in place of the string "@RAW@" after the document is written: what a JSON value
// cannot hold (numbers past a double, nesting the loader refuses).
std::string withRaw(const json& j, const std::string& raw) {
    std::string text = j.dump();
    // The search includes the quotes, seven characters in all, so the raw text lands as a bare
    // JSON value: "floorGap":"@RAW@" becomes "floorGap":1e400. A document without the mark comes
    // back unchanged, which is what the cases with an empty raw text rely on.
    auto at = text.find("\"@RAW@\"");
    if (at != std::string::npos) text.replace(at, 7, raw);
    return text;
}

TEST(ContentLoaderTest, BadContentNamesTheFileTheKeyAndWhatWasExpected) {
    // Well-formed JSON, but deep enough to exhaust the stack of a reader that calls itself for
    // every bracket.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string longText(100000, 'x');
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        // A 1 with 308 zeros still fits in a double, so it gets as far as the range check and is
        // reported by its key; 1e400 does not fit and is reported by line and column. The bytes
        // that are not UTF-8 have to come in this way too, because dump() throws on such a string.
        std::string raw;  // replaces "@RAW@"
        // Only the start of the message, so a case can stop before a list of allowed values or a
        // column number that depends on the rest of the document.
        const char* expected;
    } cases[] = {
        {"missing key", [](json& j) { j["stage"].erase("floorGap"); }, "",
         "config.json: stage.floorGap: missing key"},
        {"wrong type", [](json& j) { j["stage"]["initFloor"] = "thirty"; }, "",
         "config.json: stage.initFloor: expected a whole number from 0 to 1000, found a string \"thirty\""},
        {"empty colours", [](json& j) { j["colors"] = json::array(); }, "",
         "config.json: colors: expected at least 1 colour groups, found 0"},
        {"bad colour", [](json& j) { j["colors"][1]["ball"] = "red"; }, "",
         "config.json: colors[1].ball: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found a string \"red\""},
        {"negative price", [](json& j) { j["balls"][2]["unlockDiamond"] = -5; }, "",
         "config.json: balls[2].unlockDiamond: expected a whole number from 0 to 1000000, found -5"},
        {"no ad ids", [](json& j) { j.erase("ads"); }, "", "config.json: ads: missing key"},
        {"empty video unit", [](json& j) { j["ads"]["admob"]["videoAdId"] = ""; }, "",
         "config.json: ads.admob.videoAdId: expected a non-empty string"},
        {"test device number", [](json& j) { j["ads"]["admob"]["testDevices"][0] = 7; }, "",
         "config.json: ads.admob.testDevices[0]: expected a non-empty string"},
        {"short zone", [](json& j) { j["ads"]["applovin"]["zoneId"] = "0123"; }, "",
         "config.json: ads.applovin.zoneId: expected 16 hexadecimal digits, found \"0123\""},
        {"zone not hex", [](json& j) { j["ads"]["applovin"]["zoneId"] = "0123456789abcdeg"; }, "",
         "config.json: ads.applovin.zoneId: expected 16 hexadecimal digits"},
        {"typo", [](json& j) { j["ball"]["bounceSpeeed"] = 5; }, "", "config.json: ball.bounceSpeeed: unknown key"},
        {"six prizes", [](json& j) { j["dayPrize"].erase(6); }, "",
         "config.json: dayPrize: expected at least 7 daily prizes, found 6"},
        {"upward gravity", [](json& j) { j["ball"]["acc"] = 10; }, "",
         "config.json: ball.acc: expected a number from -100 to -1, found 10"},
        {"no leaderboard", [](json& j) { j["social"].erase("leaderboardId"); }, "",
         "config.json: social.leaderboardId: missing key"},
        {"plain http store page", [](json& j) { j["social"]["googlePlayUrl"] = "http://example.org/x"; }, "",
         "config.json: social.googlePlayUrl: expected an https:// address"},
        {"store page with a space", [](json& j) { j["social"]["googlePlayUrl"] = "https://example.org/a b"; }, "",
         "config.json: social.googlePlayUrl: expected an https:// address"},
        {"board with a path", [](json& j) { j["social"]["board"] = "http://board.example/v1"; }, "",
         "config.json: social.board: expected http://HOST[:PORT] or https://HOST[:PORT] (no user, path"},
        {"board not a string", [](json& j) { j["social"]["board"] = 8080; }, "",
         "config.json: social.board: expected a string, found a number"},
        // Numbers and nesting no reader may choke on.
        {"number past a double", [](json& j) { j["stage"]["floorGap"] = "@RAW@"; }, "1e400",
         "config.json: line 1, column "},
        {"309 digits", [](json& j) { j["dayPrize"][0] = "@RAW@"; }, "1" + std::string(308, '0'),
         "config.json: dayPrize[0]: expected a whole number from 0 to 1000000, found a number 1e+308"},
        {"deep colour", [](json& j) { j["colors"][0]["ball"] = "@RAW@"; }, deep,
         "config.json: line 1, column "},
        {"long zone", [longText](json& j) { j["ads"]["applovin"]["zoneId"] = longText; }, "",
         "config.json: ads.applovin.zoneId: expected 16 hexadecimal digits, found \"xxxxxxxx"},
        {"long unknown key", [longText](json& j) { j["ball"][longText] = 1; }, "", "config.json: ball.xxxxxxxx"},
        {"not UTF-8", [](json& j) { j["ads"]["applovin"]["zoneId"] = "@RAW@"; }, "\"\xff\xfe\"",
         "config.json: line 1, column "},
        // Tuning the game cannot play.
        {"int32 floors", [](json& j) { j["stage"]["initFloor"] = 2147483647; }, "",
         "config.json: stage.initFloor: expected a whole number from 0 to 1000, found 2147483647"},
        {"unsigned 2^64 - 1", [](json& j) { j["stage"]["stepFloor"] = 18446744073709551615ull; }, "",
         "config.json: stage.stepFloor: expected a whole number from 0 to 100, found 18446744073709551615"},
        {"guard budget", [](json& j) { j["stage"]["stepVGuardNum"] = 2147483647; }, "",
         "config.json: stage.stepVGuardNum: expected a whole number from 0 to 100"},
        {"speed-up budget", [](json& j) { j["stage"]["itemSpeedupNumLimit"] = 1000000; }, "",
         "config.json: stage.itemSpeedupNumLimit: expected a whole number from 0 to 100"},
        {"huge floor gap", [](json& j) { j["stage"]["floorGap"] = 1e30; }, "",
         "config.json: stage.floorGap: expected a number from 0.5 to 4, found 1e+30"},
        {"all but no gravity", [](json& j) { j["ball"]["acc"] = -1e-30; }, "",
         "config.json: ball.acc: expected a number from -100 to -1, found -1e-30"},
        {"fail wait", [](json& j) { j["stage"]["failWaitContinueTimeSecond"] = 1e9; }, "",
         "config.json: stage.failWaitContinueTimeSecond: expected a number from 1 to 60"},
        {"five floors", [](json& j) { j["stage"]["initFloor"] = 3; }, "",
         "config.json: stage: expected initFloor + stepFloor of at least 8, so level 1 has 9 floors or more"},
        {"unknown shape", [](json& j) { j["balls"][1]["shape"] = "ball_blob"; }, "",
         "config.json: balls[1].shape: expected one of ball_sphere, "},
        {"unknown effect", [](json& j) { j["effects"][2]["kind"] = "smoke"; }, "",
         "config.json: effects[2].kind: expected one of none, sparks, "},
        {"unknown clip", [](json& j) { j["audios"]["bounce"] = "boing"; }, "",
         "config.json: audios.bounce: expected one of bounce, "},
        {"music as an effect", [](json& j) { j["audios"]["bg"] = "bounce"; }, "",
         "config.json: audios.bg: expected one of bg, found \"bounce\""},
    };
    for (const auto& c : cases) {
        // A new copy for each case, so the damage of one does not carry over into the next.
        json j = shipped();
        c.spoil(j);
        std::string error = errorOf(withRaw(j, c.raw));
        // rfind from position 0 can match only at the very start, which makes this a "starts with"
        // test.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.what << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
        // Some cases put in 100000 characters or more, so this holds only if the message cuts what
        // it quotes.
        EXPECT_LE(error.size(), 240u) << c.what << ": a short prefix of what is quoted";
    }
    // Where the text itself is wrong, the line says where and why.
    json j = shipped();
    // The table checks this same number only up to its column, which moves with the length of the
    // shipped file; here the reason is looked for wherever it stands.
    j["stage"]["floorGap"] = "@RAW@";
    EXPECT_NE(errorOf(withRaw(j, "1e400")).find("a number too large to read"), std::string::npos);
    // The text is 12 characters long, so column 13 is just past its end, where the array breaks
    // off.
    EXPECT_EQ(errorOf("{\"colors\": [").rfind("config.json: line 1, column 13: not valid JSON", 0), 0u)
        << errorOf("{\"colors\": [");
    // The object is level 1 and the first bracket, in column 2 after the space, opens level 2.
    // Level 16 is therefore opened in column 16, and the bracket in column 17 is the first one too
    // many.
    EXPECT_EQ(errorOf("{\"a\":\n [[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]}"),
              "config.json: line 2, column 17: nested deeper than 16 levels");
    EXPECT_EQ(errorOf("[1, 2]"), "config.json: top level: expected an object");
    // A file that cannot be opened gives the same exception type as bad content, so a caller can
    // handle both in one place.
    EXPECT_THROW(ContentLoader::loadFile("/nonexistent/config.json"), ContentError);
}

std::string run(const std::string& args, int& status) {
    std::string out;
    // The shell splits args into words, so one string carries a whole command line. Error output
    // is joined to normal output, so the line counts below cover both.
    FILE* pipe = popen((std::string(CORVALIN_BINARY) + " " + args + " 2>&1").c_str(), "r");
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    // The loop above has read to the end of the output by now; pclose then waits for the program
    // and returns its wait status, from which the exit code is taken.
    status = WEXITSTATUS(pclose(pipe));
    return out;
}

TEST(ContentLoaderTest, ABrokenContentFileStopsStartUpWithOneLineAndStatusTwo) {
    std::string path = testing::TempDir() + "broken-config.json";
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before the program opens it.
    std::ofstream(path) << "{\"colors\": []}";
    int status = 0;
    std::string out = run("--content " + path + " --headless --frames 1", status);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    // The message starts with the path as given on the command line, not with a fixed file name.
    EXPECT_NE(out.find(path + ": colors: expected at least 1"), std::string::npos) << out;
    std::remove(path.c_str());
}

TEST(TowerInspectorTest, PrintsOneJsonDocumentAndRefusesBadArguments) {
    int status = 0;
    std::string out = run("tower --level 3 --seed 9", status);
    ASSERT_EQ(status, 0) << out;
    // Error output is part of the text, so a stray warning beside the document would make this
    // parse throw.
    json doc = json::parse(out);
    EXPECT_EQ(doc["level"], 3);
    EXPECT_EQ(doc["gameType"], "NORMAL");
    EXPECT_EQ(doc["maxFloor"], 37);
    EXPECT_EQ(doc["floors"].size(), 37u);
    // Floors are counted from 0: index 36 is the last of the 37, and it is the target.
    EXPECT_EQ(doc["floors"][36]["target"], true);
    EXPECT_EQ(doc["floors"][0]["slots"].size(), 12u);
    EXPECT_EQ(out, run("tower --level 3 --seed 9", status)) << "the same seed prints the same tower";

    json endless = json::parse(run("tower --endless --floors 12", status));
    EXPECT_EQ(endless["gameType"], "ENDLESS");
    // An endless tower belongs to no numbered level and reports 0; its number of floors is the one
    // asked for.
    EXPECT_EQ(endless["level"], 0);
    EXPECT_EQ(endless["floors"].size(), 12u);

    // A negative level, one that is not a number, a tower of no floors and an unknown option: all
    // end with the same status as a broken content file, and with a single line.
    for (const char* bad :
         {"tower --level -1", "tower --level x", "tower --level 2 --floors 0", "tower --level 2 --bogus"}) {
        std::string err = run(bad, status);
        EXPECT_EQ(status, 2) << bad;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << bad << ": " << err;
    }
}

}  // namespace
