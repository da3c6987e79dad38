/*
 * Starts the game from the command line and turns the outcome into an exit code: 2 for words that
 * could not be parsed, 0 for help, 1 for a store failure, and otherwise whatever the run returns.
 * The error is looked at before the help switch.
 */
#include <csignal>
#include <iostream>

#include "app/kayak/GameRunner.h"
#include "app/kayak/LaunchOptions.h"
#include "engine/core/Application.h"
#include "engine/store/StoreError.h"

namespace {

void RequestQuit(int) {
    engine::Application::Quit();
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    kayak::LaunchOptions options =
        kayak::LaunchOptions::Parse(std::vector<std::string_view>(argv + 1, argv + argc), error);
    if (!error.empty()) {
        std::cerr << "kayak: " << error << "\n" << kayak::LaunchOptions::kUsage;
        return 2;
    }
    if (options.showHelp) {
        std::cout << kayak::LaunchOptions::kUsage;
        return 0;
    }
    std::signal(SIGINT, RequestQuit);
    std::signal(SIGTERM, RequestQuit);
    try {
        return kayak::GameRunner(std::move(options)).Run();
    } catch (const engine::StoreError& failure) {
        std::cerr << "kayak: " << failure.what() << "\n";
        return 1;
    }
}
