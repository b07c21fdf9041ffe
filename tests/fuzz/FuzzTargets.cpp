/*
 * Drives five readers with arbitrary bytes and reports the first rule that a result breaks. Where
 * a reader can refuse its input, the refusal passes as long as it gives a reason. Accepted save
 * records and settings go further: they are written out and read again, and must come back the
 * same. The harnesses keep no state in memory between calls, but the settings harness reuses files
 * in the folder it is given.
 */
#include "tests/fuzz/FuzzTargets.h"

#include "apps/dino/automation/Command.h"
#include "apps/dino/automation/Script.h"
#include "apps/dino/automation/ScriptRunner.h"
#include "game/data/UserData.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/Settings.h"
#include "platform/json/JsonRecord.h"
#include "sdk/KelvoLogRecords.h"
#include "sdk/KelvoLogWire.h"
#include "sdk/RemoteConfig.h"
#include "sdk/TextFields.h"

#include <cmath>
#include <system_error>

namespace DinoFuzz {
namespace {

// Zero passes; negative numbers, infinities and NaN fail.
bool Amount(double v) { return std::isfinite(v) && v >= 0; }

} // namespace

std::string FuzzSaveRecord(std::string_view bytes) {
    Dino::UserDataReadResult read = Dino::ReadUserData(bytes);
    if (read.kind == Dino::UserDataReadResult::Kind::Invalid)
        return read.error.empty() ? "invalid without a reason" : "";
    // A null record is a valid answer with nothing in it to check.
    if (read.kind == Dino::UserDataReadResult::Kind::Null) return "";
    Dino::UserData& u = read.record;
    // The range checks below hold for the sanitized record, not for the raw one, so this must come
    // first.
    Dino::SanitizeUserData(u);
    if (!Amount(u.gold) || !Amount(u.totalKill) || u.rank < 0) return "record value out of range after sanitizing";
    for (const auto& k : u.kills)
        if (!Amount(k.kill)) return "kill count out of range";
    for (const auto& s : u.skins)
        if (!Amount(s.percent) || !Amount(s.bonusExp) || s.level < 0 || s.level > Dino::kMaxStoredLevel)
            return "skin out of range";
    if (u.userTree.index < 0 || u.userTree.index > Dino::kMaxTreeIndex || !Amount(u.userTree.gold) ||
        !Amount(u.userTree.time))
        return "tree out of range";
    // The second call must have nothing left to report; otherwise a record would go on changing
    // with each load.
    if (!Dino::SanitizeUserData(u).empty()) return "sanitizing twice changed something";
    // What is written back reads back as the same record.
    const std::string written = Engine::ToJson(u);
    Dino::UserDataReadResult again = Dino::ReadUserData(written);
    if (again.kind != Dino::UserDataReadResult::Kind::Record) return "the written record does not read back";
    // Comparing the two texts covers every field that is written, without a list of fields to keep
    // up to date here.
    if (Engine::ToJson(again.record) != written) return "the record changed on a round trip";
    return "";
}

std::string FuzzSettingsFile(std::string_view bytes, const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "settings.json";
    std::error_code ec;
    // The folder is shared between inputs, so a copy left by an earlier one is removed. The error
    // is ignored because usually there may be nothing to remove.
    std::filesystem::remove(folder / "settings.json.bad", ec);
    if (!Engine::WriteFileAtomic(file, bytes)) return "could not write the input";
    Engine::SettingsStore store(file);
    // Taken before the probe is set, so it holds just what the load kept.
    const auto loaded = store.Snapshot();
    // Whatever was kept must survive a save and a reload unchanged.
    store.SetInt("fuzz.probe", 1);
    if (!store.Save()) return "saving after a damaged load failed";
    Engine::SettingsStore reread(file);
    nlohmann::json expected = loaded; // compared without regard to key order
    // Assigning also covers an input that already has this key: both sides then hold 1.
    expected["fuzz.probe"] = 1;
    if (nlohmann::json(reread.Snapshot()) != expected) return "the settings changed on a save and reload";
    return "";
}

std::string FuzzScript(std::string_view bytes) {
    const std::string text(bytes);
    const Dino::ScriptParse parse = Dino::ParseScript(text);
    // A script that does not parse stops here, and its error has to point at a line.
    if (!parse.error.empty()) return parse.error.starts_with("line ") ? "" : "parse error without a line";
    for (const Dino::ScriptLine& line : parse.lines)
        if (line.words.empty() || line.number < 1) return "an empty or unnumbered command line";
    Dino::CommandRegistry registry;
    Dino::AddBuiltinCommands(registry);
    Dino::ScriptRunner runner;
    // The script is loaded against the built-in commands but not run, so no command takes effect.
    if (!runner.Load("fuzz.dino", text, registry) && runner.error().empty()) return "refused without a reason";
    return "";
}

std::string FuzzRemoteConfig(std::string_view bytes) {
    Kelvo::RemoteConfig config = Kelvo::RemoteConfig::FromPairs(Kelvo::ParseKeyValueLines(bytes, "fuzz"));
    config.DecodeData();
    // The gap depends on the time passed in, so it is asked for at several values, from zero to a
    // very large one.
    for (const double since : {0.0, 59.0, 3600.0, 1e9}) {
        if (!std::isfinite(config.GetTimeBetweenShowInterstitial(since))) return "a non-finite interstitial gap";
    }
    if (!std::isfinite(config.GetTimeStartToShowInterstitial())) return "a non-finite interstitial start";
    if (!std::isfinite(config.timeShowInGame) || !std::isfinite(config.specialMonsterRate) ||
        !std::isfinite(config.skinMonsterRate))
        return "a non-finite remote value";
    return "";
}

std::string FuzzEventLogAnswer(std::string_view bytes) {
    const int depth = Kelvo::LogWire::NestingDepth(bytes, Kelvo::LogWire::kMaxAnswerDepth);
    // One more than the limit is allowed, since that is how a text nested too deeply is told apart
    // from one exactly at the limit.
    if (depth < 0 || depth > Kelvo::LogWire::kMaxAnswerDepth + 1) return "nesting depth out of its bounds";
    // Input that is too deep or too long ends here, before the JSON reader sees it.
    if (depth > Kelvo::LogWire::kMaxAnswerDepth || bytes.size() > Kelvo::LogWire::kAnswerCap) return "";
    // The same bytes are tried as both answer types, and a refusal by one does not skip the other.
    Kelvo::SessionStartResponse session;
    if (auto read = Engine::FromJson(bytes, session); !read && read.error.empty()) return "refused without a reason";
    Kelvo::Response response;
    if (auto read = Engine::FromJson(bytes, response); !read && read.error.empty()) return "refused without a reason";
    return "";
}

} // namespace DinoFuzz
