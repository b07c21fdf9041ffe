#pragma once
// Resources by path under the assets root: "UI/Layers/LMainMenu" is assets/UI/Layers/LMainMenu.json.
// Loads are cached per type and path; a failed load is logged once and cached as null, so
// asking again for a missing resource is cheap and quiet.
//
// A resource type T provides
//   static std::shared_ptr<T> LoadResource(const std::string& path);   // nullptr on failure

#include <filesystem>
#include <nlohmann/json.hpp>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

namespace Engine {

class Resources {
public:
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();

    // The first existing file among root/path + each extension ("" means the path as given).
    static std::optional<std::filesystem::path> Locate(std::string_view path,
                                                       std::initializer_list<std::string_view> extensions);
    // The whole file as text; nullopt when missing or unreadable. A FIFO, device or folder is
    // refused at once, never waited on.
    static std::optional<std::string> ReadText(const std::filesystem::path& file);

    template <class T>
    static std::shared_ptr<const T> Load(const std::string& path) {
        if (auto cached = Cached(typeid(T), path)) return std::static_pointer_cast<const T>(*cached);
        std::shared_ptr<const T> loaded = T::LoadResource(path);
        Store(typeid(T), path, loaded);
        return loaded;
    }

    static void ClearCache();
    // Drops the cached resources nobody else holds; returns how many. Failed loads stay cached.
    static int UnloadUnused();

private:
    static std::optional<std::shared_ptr<const void>> Cached(std::type_index type, const std::string& path);
    static void Store(std::type_index type, const std::string& path, std::shared_ptr<const void> value);
};

// Parsed JSON data (tuning tables, configuration): .json files. Invalid JSON fails the load
// with a log line naming the file and the byte where parsing stopped.
struct JsonAsset {
    nlohmann::ordered_json value;
    static std::shared_ptr<JsonAsset> LoadResource(const std::string& path);
};

// Plain text files: .txt, .json, .csv or the exact path.
struct TextAsset {
    std::string text;
    static std::shared_ptr<TextAsset> LoadResource(const std::string& path);
};

} // namespace Engine
