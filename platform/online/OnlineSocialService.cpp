/*
 * Signs the player in to the online board, reports scores with their replays and fetches the
 * leaderboard screen. Requests go out through the transport, and their answers come back in the
 * frame update, which then sends one waiting report if it may. A report enters the stored queue
 * before its first send and leaves it when the board takes or finally refuses it, so the queue,
 * the in-flight set and the retry schedule together decide what is sent next. The service must be
 * connected before it is activated, as activation does nothing without a transport.
 */
#include "platform/online/OnlineSocialService.h"

#include <chrono>
#include <cctype>
#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/BoundedJson.h"
#include "platform/PlayerName.h"
#include "platform/StorageError.h"
#include "platform/online/Base64.h"

namespace platform {
namespace {

using nlohmann::json;

// Outside text in a JSON body: a malformed byte is sent as U+FFFD rather than refused.
std::string boardJsonText(const json& value) {
    // The default error handler would throw on malformed UTF-8, for example in a player's name;
    // this one lets the request go out. The -1 keeps the text on one line.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Gives the log one form for both kinds of failure, such as "HTTP 503: busy", or "HTTP 503" alone
// when the body holds no error text.
std::string describeBoardAnswer(const BoardResponse& response) {
    if (response.status == 0) return "no answer: " + BoundedJson::shortText(response.failure, 120);
    const std::string error = BoardRow::errorOf(response.body);
    return "HTTP " + std::to_string(response.status) + (error.empty() ? "" : ": " + error);
}

// An id from the board, as a value of a query.
std::string boardQueryValue(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type keeps the table index in range: byte 0xC3 gives 12 and 3, hence "%C3",
    // where a negative char would index before the table. An ampersand becomes "%26" and cannot
    // start another parameter.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// 128 random bits: no two reports, of this player or another, share an id.
std::string freshSubmissionId() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device device;
    std::string id = "s-";
    // Four draws of 32 bits give eight digits each. Starting at shift 28 keeps leading zeros, so
    // 0x2F is written "0000002f" and the id is always 34 characters long.
    for (int i = 0; i < 4; ++i) {
        const uint32_t bits = device();
        for (int shift = 28; shift >= 0; shift -= 4) id += kHex[(bits >> shift) & 15];
    }
    return id;
}

// Rounds up, so a wait of 0.2 s is logged as 1 and not as 0.
std::string wholeSeconds(double seconds) { return std::to_string(int64_t(std::ceil(seconds))); }

}  // namespace

// A steady clock does not jump when the system time is changed. Its zero point is arbitrary, so
// only differences between two readings mean anything.
double OnlineSocialService::steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void OnlineSocialService::connect(const BoardUrl& url, std::shared_ptr<BoardTransport> transport,
                                  PreferenceStore& store) {
    url_ = url;
    transport_ = std::move(transport);
    // Only the address is kept: the store must outlive the service's use of it.
    store_ = &store;
    // The origin is part of the key, so reports queued for one server are not sent to another. The
    // lambda looks up the log at each call, so one set later is used too; it holds this object's
    // address, so the service must stay where it is while the queue lives.
    queue_.emplace(store, "board:" + url_.origin() + ":queue", [this](const std::string& line) { log(line); });
}

// Returns a reference, so before connecting it needs an empty list that outlives the call.
const std::vector<ReportQueue::Report>& OnlineSocialService::queue() const {
    static const std::vector<ReportQueue::Report> none;
    return queue_ ? queue_->reports() : none;
}

std::optional<std::string> OnlineSocialService::playerId() const {
    if (!account_) return std::nullopt;
    return account_->id;
}

void OnlineSocialService::update() {
    // Answers given while these run wait for the next frame.
    std::vector<std::function<void()>> due;
    due.swap(answers_);
    for (auto& answer : due) answer();
    // Comes before the resend: an answer delivered now clears its report from the in-flight set,
    // and the next queued one can go in this same frame.
    if (transport_) transport_->deliverReady();
    resendDue();
}

void OnlineSocialService::activate() {
    // A second call changes nothing, so the account and queue are loaded once. The queue is there
    // whenever the transport is set by connect, which fills both.
    if (!transport_ || active_) return;
    active_ = true;
    loadAccount();
    queue_->load();
    if (!queue_->empty()) log("board: " + std::to_string(queue_->reports().size()) + " queued reports to send");
}

void OnlineSocialService::answerLater(Answer answer, bool success) {
    if (answer) answers_.push_back([answer = std::move(answer), success] { answer(success); });
}

void OnlineSocialService::loadAccount() {
    const std::optional<std::string> text = store_->getString(accountKey());
    // An absent or empty value means that no sign-in is kept, and passes without a log line.
    if (!text || text->empty()) return;
    try {
        const json doc = BoundedJson::parse(*text, 2);
        Account account{doc.at("id").get<std::string>(), doc.at("token").get<std::string>()};
        // Both parts are required: the token authorizes reports and the id finds the player's row.
        // Anything less leaves the service signed out.
        if (!account.id.empty() && !account.token.empty()) {
            account_ = std::move(account);
            return;
        }
    } catch (const std::exception&) {
    }
    // It holds nothing worth keeping aside, and a token is best kept in one place only.
    log("board: the kept sign-in is unreadable; the player signs in again");
}

void OnlineSocialService::keepAccount() {
    try {
        // Writes the state as it is now, so callers change the account first and call this
        // afterwards.
        store_->setString(accountKey(), account_ ? boardJsonText({{"id", account_->id}, {"token", account_->token}}) : "");
    } catch (const StorageError& e) {
        // The account in memory is untouched by the failure, so a player who has just signed in
        // can go on playing and reporting in this run.
        log(std::string("board: cannot keep the sign-in (the next run signs in again): ") + e.what());
    }
}

void OnlineSocialService::authenticate(Answer answer) {
    if (!active_) {
        answerLater(std::move(answer), false);
        return;
    }
    if (account_) {
        answerLater(std::move(answer), true);
        return;
    }
    // Joined before the check for a running sign-in, so that three calls in a row make one request
    // and get three answers.
    signInAnswers_.push_back(std::move(answer));
    if (signingIn_) return;  // the sign-in on its way answers them all
    signingIn_ = true;
    BoardRequest request{BoardRequest::Method::Post, "/v1/players", boardJsonText({{"name", playerName}}), ""};
    transport_->send(std::move(request), [this](const BoardResponse& response) { finishSignIn(response); });
}

void OnlineSocialService::finishSignIn(const BoardResponse& response) {
    // Cleared before the answers run: one that asks again after a failure starts a new request
    // instead of waiting for a reply that has already come.
    signingIn_ = false;
    if (response.status == 201 || response.status == 200) {
        try {
            const json doc = BoundedJson::parse(response.body, 2);
            Account account{doc.at("id").get<std::string>(), doc.at("token").get<std::string>()};
            if (!account.id.empty() && !account.token.empty()) account_ = std::move(account);
        } catch (const std::exception&) {
        }
        if (!account_) log("board: sign-in failed: the board's answer is unreadable");
    } else {
        log("board: sign-in failed: " + describeBoardAnswer(response));
    }
    if (account_) {
        keepAccount();
        log("board: signed in as " + PlayerName::clean(playerName));
    }
    std::vector<Answer> waiting;
    // Swapped out first, because an answer may call authenticate and add to the list while it is
    // being walked.
    waiting.swap(signInAnswers_);
    for (auto& answer : waiting)
        if (answer) answer(account_.has_value());
}

void OnlineSocialService::reportScore(int64_t score, const std::string& /*leaderboardId*/, Answer answer) {
    // The board keeps one table of best scores: the game's leaderboard id names no other.
    if (!isAuthenticated()) {
        log("board: a report needs a signed-in player");
        answerLater(std::move(answer), false);
        return;
    }
    // The replay is taken and encoded now, so a later resend carries the game as it stood at this
    // score. With no replay source the field is an empty text.
    ReportQueue::Report report{freshSubmissionId(), score, base64Encode(replaySoFar ? replaySoFar() : std::string())};
    // Queued before it is sent: a report lost on the way, or by a crash, is sent again under its id.
    queue_->add(report);
    // The report is already queued at this point: the false answer means that it is not taken yet,
    // and a later update sends it.
    if (!retry_.due(now())) {
        log("board: offline; report " + report.submission + " queued, next try in " +
            wholeSeconds(retry_.nextAt() - now()) + " s");
        answerLater(std::move(answer), false);
        return;
    }
    send(report, std::move(answer));
}

// Needs an account, since its token is read here; both callers check for one first.
void OnlineSocialService::send(const ReportQueue::Report& report, Answer answer) {
    inFlight_.insert(report.submission);
    BoardRequest request{BoardRequest::Method::Post, "/v1/scores",
                         boardJsonText({{"submission", report.submission}, {"score", report.score}, {"replay", report.replay}}),
                         account_->token};
    // The report is captured by value. A resend passes a reference into the queue, whose entry may
    // be gone or moved by the time the answer arrives.
    transport_->send(std::move(request), [this, report, answer = std::move(answer)](const BoardResponse& response) {
        sent(report, response, answer);
    });
}

// Sorts the outcome by status: 2xx takes the report off the queue; 0, 429 and 5xx keep it and set
// a wait; 401 keeps it and drops the account; anything else, such as 400, takes it off as refused.
void OnlineSocialService::sent(const ReportQueue::Report& report, const BoardResponse& response, const Answer& answer) {
    // Done for every outcome, as a leftover id would keep the set from emptying and stop all
    // resends.
    inFlight_.erase(report.submission);
    const std::string& id = report.submission;
    bool taken = false;
    if (response.status >= 200 && response.status < 300) {
        taken = true;
        queue_->remove(id);
        retry_.succeeded();
        log("board: report " + id + " of " + std::to_string(report.score) + " taken");
    } else if (response.status == 0 || response.status == 429 || response.status >= 500) {
        // The server's Retry-After is handed to the schedule, which returns the wait that is
        // logged.
        const double wait = retry_.failed(now(), RetrySchedule::parseRetryAfter(response.retryAfter));
        log("board: report " + id + " not sent (" + describeBoardAnswer(response) + "); queued, next try in " +
            wholeSeconds(wait) + " s");
    } else if (response.status == 401) {
        // The board no longer knows the token: the report waits for the next sign-in.
        log("board: the board refused the sign-in (" + describeBoardAnswer(response) + "); report " + id +
            " queued until the player signs in again");
        // With no account, resends pause, and the next authenticate call makes a real request
        // instead of answering from memory.
        account_.reset();
        keepAccount();
    } else {
        // Sent again it would be refused again.
        queue_->remove(id);
        log("board: report " + id + " refused (" + describeBoardAnswer(response) + ")");
    }
    if (answer) answer(taken);
}

void OnlineSocialService::resendDue() {
    // The in-flight check also covers a report just sent by reportScore, which is in the queue too
    // and would otherwise go out twice.
    if (!active_ || !account_ || !queue_ || queue_->empty() || !inFlight_.empty() || !retry_.due(now())) return;
    // One at a time: while the board is away, one failure says so for all of them.
    send(queue_->reports().front(), nullptr);
}

void OnlineSocialService::showLeaderboard(const std::string& leaderboardId) {
    if (!isAuthenticated()) {
        log("board: the leaderboard needs a signed-in player");
        return;
    }
    if (fetch_) return;  // the screen on its way is the one asked for
    fetch_.emplace();
    fetch_->screen.leaderboardId = leaderboardId;
    fetch_->screen.player = PlayerName::clean(playerName);
    // Copied because a 401 on a report can drop the account while the rows are still on their way.
    fetch_->playerId = account_->id;
    // Two independent requests, one for the best rows and one for the player's own place; their
    // answers may come in either order.
    transport_->send({BoardRequest::Method::Get, "/v1/boards/best?top=" + std::to_string(kRowsFetched), "", ""},
                     [this](const BoardResponse& response) { fetched(true, response); });
    transport_->send({BoardRequest::Method::Get, "/v1/boards/best?around=" + boardQueryValue(account_->id) + "&n=1", "", ""},
                     [this](const BoardResponse& response) { fetched(false, response); });
}

void OnlineSocialService::fetched(bool top, const BoardResponse& response) {
    if (!fetch_) return;
    std::optional<std::vector<BoardRow>> rows;
    if (response.status == 200) rows = BoardRow::parseRows(response.body);
    if (!rows) {
        const std::string why = response.status == 200 ? "an unreadable answer" : describeBoardAnswer(response);
        log(std::string("board: cannot fetch ") + (top ? "the best scores" : "the player's rank") + " (" + why + ")");
        // Only a failure of the best rows puts a notice on the screen. Without the player's rank
        // the screen still shows the rows.
        if (top) fetch_->topFailed = true;
    } else if (top) {
        fetch_->top = std::move(*rows);
        // Holds the list to the number asked for, even if the board sends more.
        if (fetch_->top.size() > size_t(kRowsFetched)) fetch_->top.resize(size_t(kRowsFetched));
    } else {
        // Rows around the player can include neighbours, so the player's is picked by account id.
        for (BoardRow& row : *rows)
            if (row.id == fetch_->playerId) fetch_->own = std::move(row);
    }
    // Counted down on failures as well, so a failed request cannot hold the screen back.
    if (--fetch_->waiting == 0) showFetched();
}

void OnlineSocialService::showFetched() {
    // Moved out and reset before the screen is shown, so that a new request made from the callback
    // is not ignored as already on its way.
    BoardFetch fetch = std::move(*fetch_);
    fetch_.reset();
    LocalSocialService::Screen& screen = fetch.screen;
    for (BoardRow& row : fetch.top) {
        // Taken before the push, so the size is the index this row is about to get: the third row
        // gives 2.
        if (row.id == fetch.playerId) screen.mine = screen.entries.size();
        screen.entries.push_back(std::move(row.entry));
    }
    // Names repeat on the board: only the player's account marks a row.
    if (!screen.mine) {
        // One past the last row says "not among them". With 10 rows and the player at rank 240,
        // mine is 10 and the own rank holds 240 with its row. Leaving it unset would have the row
        // looked up by name.
        screen.mine = screen.entries.size();
        if (fetch.own) screen.ownRank = LocalSocialService::OwnRank{fetch.own->rank, std::move(fetch.own->entry)};
    }
    if (fetch.topFailed) screen.notice = kUnavailableNotice;
    if (showScreen)
        showScreen(screen);
    else
        log("board: leaderboard with " + std::to_string(screen.entries.size()) + " scores" +
            (screen.ownRank ? ", the player's rank " + std::to_string(screen.ownRank->rank) : std::string()));
}

}  // namespace platform
