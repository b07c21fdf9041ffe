#pragma once
// The automation "dump": one JSON document of what a tester needs to see. The engine's part
// (frame, time, scenes, settings) is always there; other layers add named sections (layers,
// gameplay, save record) when they exist.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Dino {

class StateDump {
public:
    using Section = std::function<nlohmann::ordered_json()>;

    void AddSection(std::string name, Section section);
    nlohmann::ordered_json Build() const;
    // Writes atomically; false with `error` set on failure.
    bool WriteTo(const std::filesystem::path& file, std::string& error) const;

private:
    std::vector<std::pair<std::string, Section>> sections_;
};

} // namespace Dino
