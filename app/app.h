// The program after its command line is parsed: data folders, preferences, resources,
// the random seed, the engine and its scenes, then the chosen front end. Kept apart
// from main() so tests can run the whole app headless with scenes of their own.
#pragma once
#include <chrono>
#include <functional>

#include "app/options.h"

namespace app {

// Exit status: 0 done, 1 a failed script line or no scene to show, 2 a usage error
// (unknown scene, unreadable script). `registerScenes` registers the build's scenes on
// the engine that runApp creates.
int runApp(const AppOptions& options, const std::function<void()>& registerScenes,
           std::chrono::steady_clock::time_point startedAt = std::chrono::steady_clock::now());

// The whole program: parse, --help / --version, runApp.
int main(int argc, const char* const argv[], const std::function<void()>& registerScenes);

}  // namespace app
