#include "platform/overlay/LeaderboardOverlay.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/Text.h"
#include "platform/LocalClock.h"
#include "platform/PlayerName.h"
#include "platform/Utf8Text.h"

namespace platform {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Text;

const Color kCard = Color::from8bit(28, 36, 58);  // opaque: nothing of the menu shows through
const Color kMine = Color::from8bit(255, 209, 102);
const Color kRow = Color::from8bit(236, 240, 241);
const Color kDim = Color::from8bit(149, 165, 166);

using panelkit::addImage;
using panelkit::addText;

std::string dateOf(int64_t ticks) {
    CivilTime t = civilFromTicks(ticks < 0 ? 0 : ticks);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
    return text;
}

// The player's name on a row, cut by the name rule and set smaller as it grows: sized for letters
// of kAverageLetterEm, even a name of the widest letters (about one em) stays within kNameRoom,
// left of the card's edge, so it is never wrapped and never runs off the card.
constexpr float kNameLeft = -200, kNameSize = 34, kNameColumn = 260, kAverageLetterEm = 0.7f;
constexpr float kNameRoom = kNameColumn / kAverageLetterEm + 10;

Text* addPlayerName(engine::World& world, GameObject* row, const std::string& player, bool mine, Color color) {
    const std::string text = PlayerName::clean(player) + (mine ? " (you)" : "");
    const float letters = float(std::max<size_t>(1, Utf8Text::codePoints(text)));
    const float size = std::min(kNameSize, kNameColumn / (kAverageLetterEm * letters));
    return addText(world, row, "player", text, {kNameLeft + kNameRoom / 2, 0, 0}, size, color, kNameRoom,
                   Text::Align::Left);
}

void addRow(engine::World& world, GameObject* parent, float y, size_t rank,
            const LocalLeaderboard::Entry& entry, bool mine) {
    GameObject* row = world.createObject(mine ? "rowMine" : "row", parent);
    row->transform.setLocalPosition({0, y, 0});
    if (mine) addImage(world, row, "mark", {0, 0, 0}, 600, 58, Color{kMine.r, kMine.g, kMine.b, 0.22f}, 14);
    const Color color = mine ? kMine : kRow;
    const float size = 34;
    addText(world, row, "rank", std::to_string(rank), {-255, 0, 0}, size, color, 60, Text::Align::Right);
    addPlayerName(world, row, entry.player, mine, color);
    addText(world, row, "score", std::to_string(entry.score), {55, 0, 0}, size, color, 150, Text::Align::Right)
        ->bold = true;
    addText(world, row, "date", dateOf(entry.ticks), {215, 0, 0}, 26, mine ? kMine : kDim, 150,
            Text::Align::Right);
}

}  // namespace

void LeaderboardOverlay::show(const LocalSocialService::Screen& screen) {
    close();
    engine::World& w = world();
    GameObject* root = w.createObject("leaderboardScreen", &gameObject());
    root_ = root;

    // Covers the whole picture and swallows presses meant for the screens beneath.
    // The press blocker sits on the shade: a button with no picture of its own would be drawn
    // as a plain button face over the whole screen.
    panelkit::blockPresses(addImage(w, root, "shade", {0, 0, 0}, 720, 1280, Color{0, 0, 0, 0.6f}));

    addImage(w, root, "card", {0, 0, 0}, 640, 1010, kCard, 36);
    engine::Text* title = addText(w, root, "title", kTitle, {0, 430, 0}, 62);
    title->bold = true;
    panelkit::bind(title, "Leaderboard.title");

    const auto& entries = screen.entries;
    const float top = 290, step = 60;
    size_t mine = entries.size();
    if (screen.mine)
        mine = *screen.mine;
    else
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].player == screen.player) mine = i;
    for (size_t i = 0; i < entries.size() && i < size_t(kRowsShown); ++i)
        addRow(w, root, top - step * float(i), i + 1, entries[i], i == mine);
    // The player's own row below the ten: from the whole board, or as the service ranked it.
    std::optional<LocalSocialService::OwnRank> below;
    if (mine >= size_t(kRowsShown) && mine < entries.size())
        below = LocalSocialService::OwnRank{int64_t(mine + 1), entries[mine]};
    else if (mine >= entries.size() && screen.ownRank)
        below = screen.ownRank;
    if (below) {
        const float gapRow = float(std::min<size_t>(entries.size(), size_t(kRowsShown)));
        addText(w, root, "gap", "...", {0, top - step * gapRow + 10, 0}, 34, kDim, 100);
        addRow(w, root, top - step * (gapRow + 0.7f), size_t(below->rank), below->entry, true);
    }
    if (!screen.notice.empty())
        addText(w, root, "notice", screen.notice, {0, 120, 0}, 34, kDim);
    else if (entries.empty())
        addText(w, root, "empty", "No scores yet: pass a level to set one", {0, 120, 0}, 34, kDim);

    engine::Button* closeButton =
        panelkit::addButton(w, root, "btnClose", "CLOSE", {0, -430, 0}, panelkit::kBlue, 300, 96, 44);
    panelkit::bind(closeButton, "Leaderboard.btnClose", "Leaderboard.OnBtnClose");
    closeButton->onClick.push_back([this] { close(); });
}

void LeaderboardOverlay::close() {
    if (GameObject* root = root_.get()) world().destroy(root);
    root_.reset();
}

}  // namespace platform
