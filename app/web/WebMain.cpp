// The game in a web page. The page's address may ask for the built-in player (?autoplay=1), a
// seed (?seed=S), for demos and tests, and digests of the game's state to compare with its replay
// (?digests=1).
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/web/WebRunner.h"
#include "content/ContentError.h"
#include "content/ContentLoader.h"
#include "engine/util/Log.h"
#include "platform/StorageError.h"
#include "platform/WebPreferenceStore.h"
#include "platform/web/BrowserClipboard.h"
#include "platform/web/BrowserDownload.h"
#include "platform/web/BrowserLocalStorage.h"
#include "platform/web/BrowserShareSheet.h"
#include "session/AutoPlayer.h"
#include "session/GameSession.h"

namespace {

// The value of a parameter of the page's address, or null when it is absent (the caller frees it).
EM_JS(char*, corvalin_query_parameter, (const char* name), {
    var value = new URLSearchParams(window.location.search).get(UTF8ToString(name));
    if (value === null) return 0;
    var size = lengthBytesUTF8(value) + 1;
    var copy = _malloc(size);
    stringToUTF8(value, copy, size);
    return copy;
});

EM_JS(void, corvalin_show_error, (const char* text), {
    var message = UTF8ToString(text);
    console.error('corvalin: ' + message);
    if (typeof corvalinPage !== 'undefined') corvalinPage.showError(message);
});

std::optional<std::string> queryParameter(const char* name) {
    char* value = corvalin_query_parameter(name);
    if (!value) return std::nullopt;
    std::string text(value);
    std::free(value);
    return text;
}

// A seed is a whole number; anything else is said once and the game plays unseeded.
std::optional<uint64_t> seedParameter() {
    std::optional<std::string> text = queryParameter("seed");
    if (!text) return std::nullopt;
    char* end = nullptr;
    const unsigned long long seed = std::strtoull(text->c_str(), &end, 10);
    if (text->empty() || *end != '\0' || text->front() == '-') {
        engine::Log::line("seed: expected a whole number, got \"" + *text + "\"; playing unseeded");
        return std::nullopt;
    }
    return uint64_t(seed);
}

struct Page {
    platform::BrowserLocalStorage storage;
    platform::WebPreferenceStore store{storage};  // the profile "gdata" and the leaderboard
    platform::BrowserClipboard clipboard;
    platform::BrowserShareSheet shareSheet;
    platform::BrowserDownload download;
    std::ostringstream digests;  // ?digests=1, for comparing the page's game with its replay
    ContentData content;
    std::unique_ptr<GameSession> game;
    std::unique_ptr<AutoPlayer> player;  // ?autoplay=1
    std::unique_ptr<WebRunner> runner;
};

Page* page = nullptr;
std::string lastAnswer;

const char* answer(std::string text) {
    lastAnswer = std::move(text);
    return lastAnswer.c_str();
}

}  // namespace

// For the page's tests and figures.
extern "C" {
EMSCRIPTEN_KEEPALIVE const char* corvalin_status() {
    return answer(page && page->runner ? page->runner->status() : "{}");
}
EMSCRIPTEN_KEEPALIVE const char* corvalin_frame_times() {
    return answer(page && page->runner ? page->runner->frameTimes() : "{}");
}
EMSCRIPTEN_KEEPALIVE void corvalin_capture() {
    if (page && page->runner) page->runner->onCaptureKey();
}
EMSCRIPTEN_KEEPALIVE const char* corvalin_digests() { return answer(page ? page->digests.str() : ""); }
EMSCRIPTEN_KEEPALIVE const char* corvalin_widget_rect(const char* bindName, int bindIndex) {
    return answer(page && page->runner ? page->runner->widgetRect(bindName, bindIndex) : "{}");
}
}

int main() {
    // The page lives as long as the tab: main returns and the browser's frames go on.
    page = new Page;
    try {
        page->content = ContentLoader::loadFile(ContentLoader::defaultPath());
        GameSession::Options session;
        session.store = &page->store;
        session.clipboard = &page->clipboard;
        session.shareSheet = &page->shareSheet;
        session.download = &page->download;
        session.recordedBy = "page";
        if (queryParameter("digests") == "1") session.digests = &page->digests;
        session.seed = seedParameter();
        session.boardUrl = page->content.social.board;  // checked by the loader
        // A page that cannot start has no one to tell why: it plays on unsaved and says so.
        session.playOnWhenRecordCannotBeKept = true;
        page->game = std::make_unique<GameSession>(page->content, session);
        if (queryParameter("autoplay") == "1") page->player = std::make_unique<AutoPlayer>(*page->game);
        page->runner = std::make_unique<WebRunner>(*page->game, page->player.get());
        if (!page->runner->error().empty()) {
            corvalin_show_error(page->runner->error().c_str());
            return 1;
        }
        page->game->screenCapture().connect(
            [runner = page->runner.get()](platform::CaptureRequest request) { runner->queueCapture(std::move(request)); });
        page->runner->start();
    } catch (const ContentError& e) {
        corvalin_show_error(e.what());
        return 1;
    } catch (const platform::StorageError& e) {
        corvalin_show_error(e.what());
        return 1;
    } catch (const std::exception& e) {
        corvalin_show_error((std::string("cannot start: ") + e.what()).c_str());
        return 1;
    }
    return 0;
}
