// Peak memory of a headless bot game: the game executable next to this one runs
// `dino --headless --bot --start-game L --seconds 60 --seed 1` as a child process, and its
// peak resident set comes from the kernel's accounting of the child (as `/usr/bin/time -v`
// reports it). Start levels 1 and 9: a later start meets more species at once.
//
// Counters: peak_rss_mb (the child's maximum resident set, MiB), exit_code.
// DINO_BENCH_BOT_SECONDS shortens the game (the suite's smoke run).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::filesystem::path g_game;

std::string Seconds() {
    const char* s = std::getenv("DINO_BENCH_BOT_SECONDS");
    return s && *s ? s : "60";
}

void BM_BotGamePeakMemory(benchmark::State& state) {
    const std::string level = std::to_string(state.range(0));
    if (!std::filesystem::exists(g_game)) {
        state.SkipWithError(("no game executable at " + g_game.string()).c_str());
        return;
    }
    std::vector<std::string> args = {g_game.string(), "--headless", "--bot", "--start-game", level, "--seconds",
                                     Seconds(),       "--seed",     "1"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    long peakKb = 0;
    int exitCode = 0;
    for (auto _ : state) {
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&quiet);
        if (spawned != 0) {
            state.SkipWithError("the game could not be started");
            return;
        }
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) != pid) {
            state.SkipWithError("lost the game process");
            return;
        }
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        peakKb = std::max(peakKb, usage.ru_maxrss); // KiB on Linux
    }
    state.counters["peak_rss_mb"] = static_cast<double>(peakKb) / 1024.0;
    state.counters["exit_code"] = exitCode;
    if (exitCode != 0) state.SkipWithError("the game failed");
}

} // namespace

BENCHMARK(BM_BotGamePeakMemory)->Arg(1)->Arg(9)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

int main(int argc, char** argv) {
    g_game = std::filesystem::absolute(argv[0]).parent_path() / "dino";
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
