#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

#include "content/ContentError.h"
#include "content/ContentLoader.h"
#include "content/TowerReport.h"

namespace {

// Bad arguments and bad content exit with status 2 after one line on standard error.
constexpr int kUsageError = 2;

int fail(const std::string& line) {
    std::cerr << "corvalin: " << line << "\n";
    return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Corvalin: turn the tower, drop the ball through the gaps"};
    app.set_help_all_flag("--help-all", "Show every command's options");
    std::string contentPath = ContentLoader::defaultPath();
    app.add_option("--content", contentPath, "Content file (colours, tuning, store items)");

    TowerReport::Request towerRequest;
    uint64_t seed = 0;
    CLI::App* tower = app.add_subcommand("tower", "Print the tower of a level as JSON (level designers)");
    tower->add_option("--level", towerRequest.level, "Level number (0 or more)")->required();
    tower->add_flag("--endless", towerRequest.endless, "Build an endless game's tower instead");
    auto* seedOption = tower->add_option("--seed", seed, "Seed of the random source, for a repeatable tower");
    tower->add_option("--floors", towerRequest.floors, "Floors to list in an endless game (1 or more)");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return fail(e.what());
    }

    try {
        if (*tower) {
            if (towerRequest.level < 0) return fail("--level: expected 0 or more, got " + std::to_string(towerRequest.level));
            if (towerRequest.floors < 1) return fail("--floors: expected 1 or more, got " + std::to_string(towerRequest.floors));
            if (*seedOption) towerRequest.seed = seed;
            ContentData content = ContentLoader::loadFile(contentPath);
            std::cout << TowerReport::build(content, towerRequest).dump() << "\n";
            return 0;
        }
        // Validate the content even when only printing help, so a broken file shows at once.
        ContentLoader::loadFile(contentPath);
    } catch (const ContentError& e) {
        return fail(e.what());
    }
    std::cout << app.help();
    return 0;
}
