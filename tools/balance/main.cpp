// dino_balance: plays seeded bot games of both skills in parallel processes of the game and
// writes the balance report (a Markdown page and its PNG plots). See docs/balance.md.
//
//   dino_balance [--games N] [--jobs J] [--seconds S] [--dino PATH] [--out DIR] [--skills a,b]
//                [--frenzy-unlock K] [--logs DIR] [--replot]
//
// --frenzy-unlock is the lifetime kills that unlock the frenzy kinds (the remote setting
// frenzyUnlock, 200 by default); other values are handed to the game as that setting.
// --logs keeps each run's log in DIR (<skill>-<seed>.jsonl); --replot plays nothing and draws the
// report again from the logs kept there.
//
// Each game is one run of `dino --headless --bot --start-game 1 --seconds S --seed N` with a
// fresh save: its first game is a new player's first game, and the games after it show what
// the following ones bring (frenzies unlock after some lifetime kills).

#include "tools/balance/BalanceStats.h"
#include "tools/balance/Chart.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// posix_spawn takes the child's environment as an argument, so the program's own is named here and
// handed on unchanged to each game.
extern char** environ;

namespace fs = std::filesystem;
using namespace Tools::Balance;

namespace {

// The order sets the slots of the frenzy chart and the rows of its table. The strings are compared
// with the kinds read from the logs, so a name spelled differently here would show up as a kind
// that no run saw.
const std::vector<std::string> kKinds = {"CRAZY_DINO", "METEOR_RAIN", "DINO_CIRCLE", "DINO_BOSS"};
// The deaths chart and table take just the first three entries; NONE stays last so that it gets
// neither a bar nor a row. A new cause goes before it, and then the literal 3 in the chart's x
// range and in both loops has to grow too.
const std::vector<std::string> kDeaths = {"ENEMY", "BOSS", "METEOR", "NONE"};

// The defaults also serve as a reference: Spawn and the report compare frenzyUnlock with a fresh
// Options to tell whether the setting was changed.
struct Options {
    int games = 30;
    // hardware_concurrency may return 0 when the count is unknown, and small machines have one or
    // two cores; max keeps at least one job. With 16 cores this gives 14.
    int jobs = std::max(1, int(std::thread::hardware_concurrency()) - 2);
    double seconds = 900;
    int frenzyUnlock = 200; // the remote setting's default
    // Left empty, it is filled in by main from the place of this program.
    fs::path dino;
    fs::path out = "docs";
    std::vector<std::string> skills = {"casual", "expert"};
    fs::path logs;       // empty: a temporary folder, removed at the end
    bool replot = false; // read the logs in `logs` instead of playing
};

// One process of the game and the games its log yielded. main fills it by position, so the order
// of the fields matters there. A pid of 0 means not started, which is also what Spawn returns on
// failure.
struct Run {
    std::string skill;
    int seed = 0;
    fs::path log;
    pid_t pid = 0;
    std::vector<GameRecord> games;
};

// Chosen by a skill's position in --skills, not by its name: with `--skills expert` alone, expert
// is drawn in the first colour.
const glm::vec4 kSkillColor[2] = {{0.86f, 0.42f, 0.12f, 1}, {0.18f, 0.42f, 0.78f, 1}};

// Replaces the alpha instead of scaling it, so the result does not depend on the alpha passed in.
glm::vec4 Faded(glm::vec4 c, float a) { return {c.r, c.g, c.b, a}; }

// Fills `o` from the command line and checks the values once all of them are read, so the order of
// the options does not matter. On false a message has been printed and `o` may be half filled.
bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--replot") {
            o.replot = true;
            continue;
        }
        // Every option past this point takes a value. The name is not looked up yet, so an unknown
        // option in the last place is reported as lacking a value.
        if (i + 1 >= argc) {
            std::fprintf(stderr, "dino_balance: %s needs a value\n", a.c_str());
            return false;
        }
        const std::string v = argv[++i];
        // Set by the numeric options alone; for the text options it stays null and the check after
        // the chain is skipped.
        char* end = nullptr;
        if (a == "--games")
            o.games = int(std::strtol(v.c_str(), &end, 10));
        else if (a == "--jobs")
            o.jobs = int(std::strtol(v.c_str(), &end, 10));
        else if (a == "--seconds")
            o.seconds = std::strtod(v.c_str(), &end);
        else if (a == "--frenzy-unlock")
            o.frenzyUnlock = int(std::strtol(v.c_str(), &end, 10));
        else if (a == "--dino")
            o.dino = v;
        else if (a == "--out")
            o.out = v;
        else if (a == "--logs")
            o.logs = v;
        else if (a == "--skills") {
            o.skills.clear();
            std::stringstream list(v);
            for (std::string s; std::getline(list, s, ',');) o.skills.push_back(s);
        } else {
            std::fprintf(stderr, "dino_balance: unknown option '%s'\n", a.c_str());
            return false;
        }
        // strtol and strtod stop at the first character they cannot use, so "30x" leaves `end` at
        // the x and is refused instead of being read as 30.
        if (end && *end) {
            std::fprintf(stderr, "dino_balance: bad value for %s: '%s'\n", a.c_str(), v.c_str());
            return false;
        }
    }
    for (const std::string& s : o.skills)
        if (s != "casual" && s != "expert") {
            std::fprintf(stderr, "dino_balance: unknown skill '%s' (casual, expert)\n", s.c_str());
            return false;
        }
    if (o.replot && o.logs.empty()) {
        std::fprintf(stderr, "dino_balance: --replot reads the logs of --logs DIR\n");
        return false;
    }
    // `!(seconds > 0)` also refuses NaN, which strtod accepts as text and which `seconds <= 0`
    // would let through. The skill list is empty when --skills gets an empty string, since getline
    // then yields no item.
    if (o.games < 1 || o.jobs < 1 || !(o.seconds > 0) || o.skills.empty()) {
        std::fprintf(stderr, "dino_balance: --games, --jobs and --seconds must be above 0\n");
        return false;
    }
    if (o.frenzyUnlock < 0) {
        std::fprintf(stderr, "dino_balance: --frenzy-unlock must not be below 0\n");
        return false;
    }
    return true;
}

// Starts one game without waiting for it; PlayAll collects it later. Returns its pid, or 0 when it
// could not be started.
pid_t Spawn(const Options& o, const Run& run) {
    std::vector<std::string> args = {o.dino.string(),
                                     "--headless",
                                     "--bot",
                                     "--bot-skill",
                                     run.skill,
                                     "--start-game",
                                     "1",
                                     "--seconds",
                                     std::to_string(o.seconds),
                                     "--seed",
                                     std::to_string(run.seed),
                                     "--bot-log",
                                     run.log.string()};
    // With the default value the game is started without the extra setting.
    if (o.frenzyUnlock != Options{}.frenzyUnlock) {
        args.push_back("--remote");
        args.push_back("frenzyUnlock=" + std::to_string(o.frenzyUnlock));
    }
    // These pointers lead into the strings of `args`, so `args` must not change from here on:
    // growing it would move the strings and leave the pointers dangling. The null at the end is
    // how the new program finds the end of its arguments.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The output of parallel games would mix with the progress lines, so both streams are dropped.
    // What remains of a run is its log and its exit status.
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // The path is used as it stands, with no search through PATH. An error comes back as the
    // return value, not through errno, and `pid` is then not to be relied on, hence the 0 below. A
    // failed exec may instead appear as a child that exits with 127, which PlayAll counts as a
    // failed run.
    const int failed = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return failed ? 0 : pid;
}

// Parses one game per line into run.games and stops at the first bad line. A file that cannot be
// opened yields no lines and ends in the "holds no game" message. True therefore means at least
// one game, which main relies on when it takes games.front().
bool ReadLog(Run& run) {
    std::ifstream in(run.log);
    std::string line, error;
    while (std::getline(in, line)) {
        GameRecord g;
        if (!ParseGameLine(line, g, error)) {
            std::fprintf(stderr, "dino_balance: %s: %s\n", run.log.c_str(), error.c_str());
            return false;
        }
        run.games.push_back(std::move(g));
    }
    if (run.games.empty()) std::fprintf(stderr, "dino_balance: %s holds no game\n", run.log.c_str());
    return !run.games.empty();
}

// Runs every game, at most `jobs` at once; false when a run failed or left no log.
bool PlayAll(const Options& o, std::vector<Run>& runs) {
    // `next` is the first run not started, `running` counts children not yet collected and `done`
    // those collected. After the inner loop running + done equals next, and since jobs is at least
    // 1, something is running whenever done is below the total, so waitpid has a child to wait
    // for.
    size_t next = 0, running = 0, done = 0;
    bool ok = true;
    std::map<pid_t, size_t> byPid;
    while (done < runs.size()) {
        while (running < size_t(o.jobs) && next < runs.size()) {
            Run& run = runs[next++];
            run.pid = Spawn(o, run);
            if (!run.pid) {
                std::fprintf(stderr, "dino_balance: cannot start %s\n", o.dino.c_str());
                return false;
            }
            // waitpid returns children in the order they finish, so the pid has to lead back to
            // the run; `next` has already moved on, hence the minus 1.
            byPid[run.pid] = next - 1;
            ++running;
        }
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid <= 0) return false;
        auto it = byPid.find(pid);
        // A child that is not one of these runs must not change the counts, or the loop would end
        // before the last game.
        if (it == byPid.end()) continue;
        Run& run = runs[it->second];
        --running;
        ++done;
        // A failed run does not stop the rest; it only makes the final result false. The number
        // printed is the raw wait status, in which exit code 1 usually reads as 256.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "dino_balance: %s seed %d failed (status %d)\n", run.skill.c_str(), run.seed, status);
            ok = false;
            continue;
        }
        ok &= ReadLog(run);
        std::fprintf(stderr, "dino_balance: %zu/%zu done\n", done, runs.size());
    }
    return ok;
}

// NaN stands for a figure that has no value and becomes a dash in the table. Otherwise the number
// is rounded to `digits` places: Fixed(7.46, 1) gives "7.5".
std::string Fixed(double v, int digits = 0) {
    if (std::isnan(v)) return "–";
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, v);
    return text;
}

// Cuts fractions of a second off instead of rounding: 119.9 gives "1:59" and 65 gives "1:05".
std::string Minutes(double seconds) {
    if (std::isnan(seconds)) return "–";
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", int(seconds) / 60, int(seconds) % 60);
    return text;
}

// Views of the results of one skill. The pointers lead into main's `runs` and the games inside
// them, so neither may be added to or moved once these lists are filled.
struct SkillData {
    std::string skill;
    std::vector<const Run*> runs;
    std::vector<const GameRecord*> firstGames, allGames, endedGames;
};

// Prints the reason on failure, so main can go on with the other charts and just remember that one
// failed.
bool SaveChart(const Chart& chart, const fs::path& dir, const std::string& name, const std::string& font) {
    std::string error;
    if (chart.Save((dir / name).string(), font, error)) return true;
    std::fprintf(stderr, "dino_balance: %s\n", error.c_str());
    return false;
}

} // namespace

// Gets the games by playing or from kept logs, groups them by skill, draws the five charts and
// then writes the page, which reuses the frenzy times and death counts gathered for the charts.
// Returns 2 for bad options or a missing game or font, 1 when a run, a chart or the page fails,
// and 0 otherwise.
int main(int argc, char** argv) {
    Options o;
    if (!ParseArgs(argc, argv, o)) return 2;
    // From build/release/tools/dino_balance, two steps up give build/release and the game is
    // looked for in build/release/bin/dino. Making the path canonical first resolves links and
    // relative parts, so that going up leads to the real folders.
    const fs::path self = fs::weakly_canonical(fs::path(argv[0]));
    if (o.dino.empty()) o.dino = self.parent_path().parent_path() / "bin" / "dino";
    const fs::path font = o.dino.parent_path() / "assets" / "Fonts" / "DejaVuSans.ttf";
    // Checked before any game is played, since a missing font would otherwise come to light only
    // when the first chart is saved.
    if (!fs::exists(o.dino) || !fs::exists(font)) {
        std::fprintf(stderr, "dino_balance: no game at %s (with assets/Fonts beside it); build dino or give --dino\n",
                     o.dino.c_str());
        return 2;
    }
    // The process id in the name keeps two reports made at the same time from sharing a folder.
    const fs::path work =
        o.logs.empty() ? fs::temp_directory_path() / ("dino_balance." + std::to_string(getpid())) : o.logs;
    fs::create_directories(work);
    std::vector<Run> runs;
    // The log's name is built from skill and seed alone, for example casual-1.jsonl. That is how
    // --replot finds the logs of an earlier call, so it needs a log for each seed from 1 to
    // --games.
    for (const std::string& skill : o.skills)
        for (int seed = 1; seed <= o.games; ++seed)
            runs.push_back({skill, seed, work / (skill + "-" + std::to_string(seed) + ".jsonl"), 0, {}});
    bool played = true;
    // A replot goes on after a bad log, so one call reports every log that cannot be used.
    if (o.replot)
        for (Run& run : runs) played &= ReadLog(run);
    else
        played = PlayAll(o, runs);
    // Done before the result is looked at, so a failed session leaves no temporary folder behind.
    // The games are in memory by now; a folder given with --logs is kept.
    if (o.logs.empty()) fs::remove_all(work);
    if (!played) return 1;

    // One entry per skill in the order of --skills. The index k means the same skill in the
    // histograms, in kindTimes and deaths, in the colours and in the table columns.
    std::vector<SkillData> data;
    for (const std::string& skill : o.skills) {
        SkillData d{skill, {}, {}, {}, {}};
        for (const Run& r : runs) {
            if (r.skill != skill) continue;
            d.runs.push_back(&r);
            // Needs a run with at least one game; runs without any have already ended the program
            // through `played`.
            d.firstGames.push_back(&r.games.front());
            for (const GameRecord& g : r.games) {
                d.allGames.push_back(&g);
                if (g.over) d.endedGames.push_back(&g);
            }
        }
        data.push_back(std::move(d));
    }

    const fs::path plots = o.out / "balance";
    fs::create_directories(plots);
    bool drawn = true;

    // Level over the first game: median and percentile bands of the games still running.
    {
        // The axis ends with the longest first game, but spans at least a minute and never more
        // than the time limit. For games of up to 400 s with a limit of 900 it ends at 400 s.
        double longest = 60;
        for (const auto& d : data)
            for (const GameRecord* g : d.firstGames) longest = std::max(longest, g->seconds);
        longest = std::min(longest, o.seconds);
        int top = 2;
        for (const auto& d : data)
            for (const GameRecord* g : d.firstGames) top = std::max(top, LevelAt(*g, g->seconds));
        Chart chart("Level during the first game (median, 25-75 % and 10-90 % of games still running)",
                    "minutes of play", "level", {0, longest / 60}, {0, double(top + 1)});
        for (size_t k = 0; k < data.size(); ++k) {
            std::vector<double> xs, p10, p25, p50, p75, p90;
            // Samples every 5 s. Games that have ended drop out instead of keeping their last
            // level, so the curves describe the games still being played at that time.
            for (double t = 0; t <= longest; t += 5) {
                std::vector<double> levels;
                for (const GameRecord* g : data[k].firstGames)
                    if (g->seconds >= t) levels.push_back(LevelAt(*g, t));
                // The number of games still running can only fall as t grows, so nothing after
                // this point could qualify again.
                if (levels.size() < 3) break; // too few games left to draw bands
                xs.push_back(t / 60);
                p10.push_back(Percentile(levels, 10));
                p25.push_back(Percentile(levels, 25));
                p50.push_back(Percentile(levels, 50));
                p75.push_back(Percentile(levels, 75));
                p90.push_back(Percentile(levels, 90));
            }
            const glm::vec4 c = kSkillColor[k % 2];
            chart.Band(xs, p10, p90, Faded(c, 0.12f));
            chart.Band(xs, p25, p75, Faded(c, 0.25f));
            std::vector<glm::dvec2> line;
            for (size_t i = 0; i < xs.size(); ++i) line.push_back({xs[i], p50[i]});
            chart.Line(line, c, 3, data[k].skill);
        }
        drawn &= SaveChart(chart, plots, "level_over_time.png", font.string());
    }
    // First game length.
    {
        const double width = 30;
        // Rounded up so that the last, partly filled stretch gets a bin: 900 s makes 30 bins, 100
        // s makes 4.
        const int bins = int(std::ceil(o.seconds / width));
        int most = 1;
        std::vector<Histogram> hs;
        for (const auto& d : data) {
            std::vector<double> lengths;
            for (const GameRecord* g : d.firstGames) lengths.push_back(g->seconds);
            hs.push_back(MakeHistogram(lengths, 0, width, bins));
            for (int c : hs.back().counts) most = std::max(most, c);
        }
        Chart chart("Length of the first game (30 s bins; the last bin holds games cut by the limit)",
                    "minutes of play", "games", {0, o.seconds / 60}, {0, double(most + 1)});
        for (size_t k = 0; k < hs.size(); ++k) {
            // The skills share each bin side by side. With two skills a bin of 0.5 minutes splits
            // into slots of 0.25, so for bin 3 and k = 1 the slot starts at 1.75 and its bar runs
            // from 1.775 to 1.975.
            const double w = width / 60 / double(hs.size());
            for (size_t i = 0; i < hs[k].counts.size(); ++i) {
                const double x0 = double(i) * width / 60 + double(k) * w;
                if (hs[k].counts[i]) chart.Bar(x0 + w * 0.1, x0 + w * 0.9, hs[k].counts[i], kSkillColor[k % 2]);
            }
            chart.Legend(data[k].skill, kSkillColor[k % 2]);
        }
        drawn &= SaveChart(chart, plots, "game_length.png", font.string());
    }
    // Play time from the run's start to the first start of each frenzy kind (median of runs).
    std::vector<std::map<std::string, std::vector<double>>> kindTimes(data.size());
    // Play time adds up over the games of a run: a kind first met 40 s into the second game, after
    // a first game of 300 s, counts as 340. emplace keeps the value already there, so later games
    // cannot replace the earliest time.
    for (size_t k = 0; k < data.size(); ++k)
        for (const Run* r : data[k].runs) {
            double before = 0;
            std::map<std::string, double> first;
            for (const GameRecord& g : r->games) {
                for (const auto& [kind, t] : FirstFrenzyTimes(g)) first.emplace(kind, before + t);
                before += g.seconds;
            }
            for (const auto& [kind, t] : first) kindTimes[k][kind].push_back(t);
        }
    {
        // Kept in minutes and at least 1, so the axis has a height even when no run saw a frenzy.
        // The tenth on top is headroom: a highest median of 12.3 gives an axis up to 14.
        double most = 1;
        for (const auto& m : kindTimes)
            for (const auto& [kind, ts] : m) most = std::max(most, Percentile(ts, 50) / 60);
        Chart chart("Play time from a new player's start to each frenzy kind (median of runs that saw it)", "",
                    "minutes of play", {0, double(kKinds.size())}, {0, std::ceil(most * 1.1)});
        std::vector<std::pair<double, std::string>> names;
        // Kind i owns the stretch from i to i + 1, with its name in the middle and a margin of 0.1
        // on both sides. With two skills a slot is 0.4 wide, so the second skill's bar for kind 1
        // runs from 1.54 to 1.86.
        for (size_t i = 0; i < kKinds.size(); ++i) {
            names.push_back({double(i) + 0.5, kKinds[i]});
            for (size_t k = 0; k < data.size(); ++k) {
                // find instead of [] so that a kind nobody saw gets no empty entry; the table
                // below tests for the missing entry to print its dash.
                const auto it = kindTimes[k].find(kKinds[i]);
                if (it == kindTimes[k].end()) continue;
                const double w = 0.8 / double(data.size()), x0 = double(i) + 0.1 + double(k) * w;
                chart.Bar(x0 + w * 0.1, x0 + w * 0.9, Percentile(it->second, 50) / 60, kSkillColor[k % 2]);
            }
        }
        chart.Categories(names);
        for (size_t k = 0; k < data.size(); ++k) chart.Legend(data[k].skill, kSkillColor[k % 2]);
        drawn &= SaveChart(chart, plots, "frenzy_times.png", font.string());
    }
    // Gold per game.
    {
        // The range holds at least 0 to 100 and reaches below zero when a game spent more than it
        // earned.
        double lo = 0, hi = 100;
        for (const auto& d : data)
            for (const GameRecord* g : d.endedGames) lo = std::min(lo, g->gold), hi = std::max(hi, g->gold);
        const double width = TickStep(lo, hi, 12);
        // Moves the lower end down to a multiple of the bin width, so that 0 is always an edge.
        // With a width of 100, lo = -130 becomes -200. For hi = 1000 twelve bins reach exactly to
        // 1000, and the extra one takes in that value itself.
        lo = std::floor(lo / width) * width;
        const int bins = int(std::ceil((hi - lo) / width)) + 1;
        int most = 1;
        std::vector<Histogram> hs;
        for (const auto& d : data) {
            std::vector<double> gold;
            for (const GameRecord* g : d.endedGames) gold.push_back(g->gold);
            hs.push_back(MakeHistogram(gold, lo, width, bins));
            for (int c : hs.back().counts) most = std::max(most, c);
        }
        Chart chart("Change of the saved gold per ended game (earned minus spent)", "gold", "games",
                    {lo, lo + width * bins}, {0, double(most + 1)});
        for (size_t k = 0; k < hs.size(); ++k) {
            const double w = width / double(hs.size());
            for (size_t i = 0; i < hs[k].counts.size(); ++i) {
                const double x0 = lo + double(i) * width + double(k) * w;
                if (hs[k].counts[i]) chart.Bar(x0 + w * 0.1, x0 + w * 0.9, hs[k].counts[i], kSkillColor[k % 2]);
            }
            chart.Legend(data[k].skill, kSkillColor[k % 2]);
        }
        drawn &= SaveChart(chart, plots, "gold_per_game.png", font.string());
    }
    // Deaths by cause.
    std::vector<std::map<std::string, int>> deaths(data.size());
    for (size_t k = 0; k < data.size(); ++k)
        for (const GameRecord* g : data[k].endedGames) ++deaths[k][g->death];
    {
        int most = 1;
        for (const auto& m : deaths)
            for (const auto& [cause, n] : m) most = std::max(most, n);
        Chart chart("What ended the games (the last heart)", "", "games", {0, 3}, {0, double(most + 1)});
        std::vector<std::pair<double, std::string>> names;
        for (size_t i = 0; i < 3; ++i) {
            names.push_back({double(i) + 0.5, kDeaths[i]});
            for (size_t k = 0; k < data.size(); ++k) {
                const double w = 0.8 / double(data.size()), x0 = double(i) + 0.1 + double(k) * w;
                // Here [] is meant to add missing causes: one that ended no game reads as 0, in
                // the chart and later in the table.
                chart.Bar(x0 + w * 0.1, x0 + w * 0.9, deaths[k][kDeaths[i]], kSkillColor[k % 2]);
            }
        }
        chart.Categories(names);
        for (size_t k = 0; k < data.size(); ++k) chart.Legend(data[k].skill, kSkillColor[k % 2]);
        drawn &= SaveChart(chart, plots, "deaths.png", font.string());
    }
    // All charts have been tried by now. With one missing, the page is not written and an earlier
    // balance.md stays as it was.
    if (!drawn) return 1;

    std::ostringstream md;
    md << "# Balance report\n\n"
       << "Bot games from a fresh save, " << o.games << " runs per skill (seeds 1–" << o.games << "), each "
       << Fixed(o.seconds) << " s of game time from the menu. Regenerate with\n\n"
       << "    taskset -c 2-14 build/release/tools/dino_balance --games " << o.games << " --seconds "
       << Fixed(o.seconds)
       << (o.frenzyUnlock != Options{}.frenzyUnlock ? " --frenzy-unlock " + std::to_string(o.frenzyUnlock) : "")
       << " --out docs\n\n"
       << "(`cmake --build build/release --target dino dino_balance` first; `--jobs` sets the parallel runs,\n"
       << "by default the core count less two). Times are play time: paused popups do not count. The frenzy\n"
       << "kinds unlock in the game in which the lifetime kills reach " << o.frenzyUnlock
       << " (`frenzyUnlock`); that game\n"
       << "draws random kinds from its next frenzy on, and every later game starts unlocked.\n\n"
       << "## Summary\n\n| | ";
    for (const auto& d : data) md << d.skill << " | ";
    md << "\n|---|";
    for (size_t k = 0; k < data.size(); ++k) md << "---|";
    md << "\n";
    // Writes one table row by asking `value` for the cell of each skill k, in the same order as
    // the header.
    auto row = [&](const std::string& name, auto value) {
        md << "| " << name << " | ";
        for (size_t k = 0; k < data.size(); ++k) md << value(k) << " | ";
        md << "\n";
    };
    auto firstLengths = [&](size_t k) {
        std::vector<double> v;
        for (const GameRecord* g : data[k].firstGames) v.push_back(g->seconds);
        return v;
    };
    row("first game, median (min:s)", [&](size_t k) { return Minutes(Percentile(firstLengths(k), 50)); });
    row("first game, 25–75 %", [&](size_t k) {
        return Minutes(Percentile(firstLengths(k), 25)) + " – " + Minutes(Percentile(firstLengths(k), 75));
    });
    row("first games lasting 2–4 min", [&](size_t k) {
        int n = 0;
        // Each comparison adds 0 or 1; exactly 120 s and exactly 240 s both count.
        for (double s : firstLengths(k)) n += s >= 120 && s <= 240;
        return std::to_string(n) + " of " + std::to_string(data[k].firstGames.size());
    });
    row("first games cut by the limit", [&](size_t k) {
        int n = 0;
        for (const GameRecord* g : data[k].firstGames) n += !g->over;
        return std::to_string(n);
    });
    row("games ended per run, median", [&](size_t k) {
        std::vector<double> v;
        for (const Run* r : data[k].runs)
            v.push_back(
                double(std::count_if(r->games.begin(), r->games.end(), [](const GameRecord& g) { return g.over; })));
        return Fixed(Percentile(v, 50));
    });
    row("level at the end of the first game, median", [&](size_t k) {
        std::vector<double> v;
        for (const GameRecord* g : data[k].firstGames) v.push_back(LevelAt(*g, g->seconds));
        return Fixed(Percentile(v, 50));
    });
    row("level-ups by EXP crossing more than one level", [&](size_t k) {
        std::vector<GameRecord> games;
        for (const GameRecord* g : data[k].allGames) games.push_back(*g);
        const LevelUpCounts c = CountLevelUps(games);
        // Without any level-up by EXP the share is given as 0, which avoids dividing by zero. 3 of
        // 40 reads "3 of 40 (7.5 %)".
        return std::to_string(c.multiLevel) + " of " + std::to_string(c.byExp) + " (" +
               Fixed(c.byExp ? 100.0 * c.multiLevel / c.byExp : 0, 1) + " %)";
    });
    // Every kind within `games` games of the unlock, the unlock game counted as the first of them
    // or not (the unlock may come in its last seconds). Runs cut before they could tell, not
    // having seen every kind yet, are left out.
    auto frenzyRow = [&](size_t k, int games, bool unlockGameCounts) {
        int met = 0, judged = 0, unlocked = 0;
        // How many games after the unlock game are allowed: for 3 games this is 2 when the unlock
        // game counts as the first, and 3 when it does not.
        const int after = unlockGameCounts ? games - 1 : games;
        for (const Run* r : data[k].runs) {
            const FrenzyUnlock u = FrenzyKindsAfterUnlock(r->games, kKinds, o.frenzyUnlock);
            // A negative unlockGame marks a run that never reached the unlock; it counts neither
            // as met nor as judged.
            if (u.unlockGame < 0) continue;
            ++unlocked;
            const bool ok = u.gamesToAll >= 0 && u.gamesToAll <= after;
            // With `after` = 3, a run that saw all kinds after 2 games is met and judged, one with
            // 3 ended games and a kind missing is judged but not met, and one cut after 2 with a
            // kind missing is left out.
            judged += ok || u.gamesEnded >= after;
            met += ok;
        }
        return std::to_string(met) + " of " + std::to_string(judged) + " runs (" + std::to_string(unlocked) + " of " +
               std::to_string(data[k].runs.size()) + " unlocked)";
    };
    row("every frenzy kind within the 3 games after the unlock game", [&](size_t k) { return frenzyRow(k, 3, false); });
    row("… within the unlock game and the 2 after it", [&](size_t k) { return frenzyRow(k, 3, true); });
    row("gold per ended game, median", [&](size_t k) {
        std::vector<double> v;
        for (const GameRecord* g : data[k].endedGames) v.push_back(g->gold);
        return Fixed(Percentile(v, 50));
    });
    md << "\n## Time to each frenzy kind\n\nPlay time from a new player's start (games added up) to the first "
          "start of each kind, median of the runs that saw it (runs that saw it / runs).\n\n| kind | ";
    for (const auto& d : data) md << d.skill << " | ";
    md << "\n|---|";
    for (size_t k = 0; k < data.size(); ++k) md << "---|";
    md << "\n";
    for (const std::string& kind : kKinds) {
        md << "| " << kind << " | ";
        for (size_t k = 0; k < data.size(); ++k) {
            const auto it = kindTimes[k].find(kind);
            if (it == kindTimes[k].end())
                md << "– (0/" << data[k].runs.size() << ") | ";
            else
                md << Minutes(Percentile(it->second, 50)) << " (" << it->second.size() << "/" << data[k].runs.size()
                   << ") | ";
        }
        md << "\n";
    }
    md << "\n## Deaths by cause (ended games)\n\n| cause | ";
    for (const auto& d : data) md << d.skill << " | ";
    md << "\n|---|";
    for (size_t k = 0; k < data.size(); ++k) md << "---|";
    md << "\n";
    for (size_t i = 0; i < 3; ++i) {
        md << "| " << kDeaths[i] << " | ";
        for (size_t k = 0; k < data.size(); ++k) md << deaths[k][kDeaths[i]] << " | ";
        md << "\n";
    }
    md << "\n## Plots\n\n";
    // These must match the file names given to SaveChart above. The links are relative to the
    // page, which lies one folder above the plots.
    for (const char* name : {"level_over_time", "game_length", "frenzy_times", "gold_per_game", "deaths"})
        md << "![" << name << "](balance/" << name << ".png)\n\n";
    std::ofstream page(o.out / "balance.md", std::ios::binary | std::ios::trunc);
    page << md.str();
    // An open or write that failed leaves the stream in a failed state, so this single check
    // covers a folder without write access as well as a full disk.
    if (!page.flush()) {
        std::fprintf(stderr, "dino_balance: cannot write %s\n", (o.out / "balance.md").c_str());
        return 1;
    }
    std::fprintf(stderr, "dino_balance: wrote %s\n", (o.out / "balance.md").c_str());
    return 0;
}
