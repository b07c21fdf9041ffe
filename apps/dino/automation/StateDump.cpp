/*
 * Builds one ordered JSON document from engine state and the registered sections on demand, and
 * writes it to a file as indented text.
 */
#include "apps/dino/automation/StateDump.h"

#include "platform/engine/AtomicFile.h"
#include "platform/engine/ObjectDump.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"
#include "platform/engine/WallClock.h"

namespace Dino {

void StateDump::AddSection(std::string name, Section section) {
    sections_.emplace_back(std::move(name), std::move(section));
}

nlohmann::ordered_json StateDump::Build() const {
    nlohmann::ordered_json j;
    j["frame"] = Engine::Time::frameCount();
    j["time"] = Engine::Time::time();
    j["unscaledTime"] = Engine::Time::unscaledTime();
    j["timeScale"] = Engine::Time::timeScale();
    j["unixTimeMs"] = Engine::WallClock::NowUnixMs();
    j["scenes"] = Engine::DumpScenes();
    if (Engine::SettingsStore* s = Engine::Settings::Bound()) j["settings"] = s->Snapshot();
    // Sections are called now, at each build, in the order they were added. One named like an
    // earlier key, such as time, replaces that value in its old place.
    for (const auto& [name, section] : sections_) j[name] = section();
    return j;
}

bool StateDump::WriteTo(const std::filesystem::path& file, std::string& error) const {
    auto result = Engine::WriteFileAtomic(file, Build().dump(2) + "\n");
    if (!result) error = result.message;
    return static_cast<bool>(result);
}

} // namespace Dino
