/*
 * Finds asset files under a root folder and keeps loaded results in a cache shared by all resource
 * types. Load asks Cached first, and on a miss runs the type's LoadResource and hands the result,
 * null included, to Store. The JSON and text loaders here follow the same path: Locate picks a
 * file, ReadText reads it, and a failure is logged and returned as null.
 */
#include "platform/engine/Resources.h"

#include "platform/engine/AtomicFile.h"
#include "platform/engine/Log.h"

#include <map>

namespace Engine {
namespace {

struct ResourceState {
    std::filesystem::path root = "assets";
    // The type is part of the key, so one path can be cached both as JSON and as text.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache;
};

ResourceState& S() {
    static ResourceState s;
    return s;
}

} // namespace

void Resources::SetRoot(const std::filesystem::path& root) {
    S().root = root;
    // Keys do not include the root, so entries from the old folder would otherwise still answer
    // for the new one.
    S().cache.clear();
}

const std::filesystem::path& Resources::Root() { return S().root; }

std::optional<std::filesystem::path> Resources::Locate(std::string_view path,
                                                       std::initializer_list<std::string_view> extensions) {
    // Resource paths are relative names chosen by the program; refuse anything that climbs out.
    if (path.empty() || path.front() == '/' || path.find("..") != std::string_view::npos) return std::nullopt;
    for (std::string_view ext : extensions) {
        // The extension is appended, not substituted: "a.b" with ".json" becomes "a.b.json". Order
        // matters, as the first match wins.
        std::filesystem::path file = S().root / (std::string(path) + std::string(ext));
        std::error_code ec;
        // The error_code overload makes a file system error count as "not found" instead of
        // throwing.
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::ReadText(const std::filesystem::path& file) { return ReadFile(file); }

std::optional<std::shared_ptr<const void>> Resources::Cached(std::type_index type, const std::string& path) {
    auto it = S().cache.find({type, path});
    // Two kinds of empty: nullopt means never loaded, while a null pointer inside the optional is
    // a remembered failure.
    if (it == S().cache.end()) return std::nullopt;
    return it->second;
}

void Resources::Store(std::type_index type, const std::string& path, std::shared_ptr<const void> value) {
    S().cache[{type, path}] = std::move(value);
}

// Holders keep their copies alive; the next Load reads the file again, including paths that failed
// before.
void Resources::ClearCache() { S().cache.clear(); }

int Resources::UnloadUnused() {
    int dropped = 0;
    auto& cache = S().cache;
    for (auto it = cache.begin(); it != cache.end();) {
        // A count of 1 means the cache is the sole owner. The null test keeps remembered failures
        // in place.
        if (it->second && it->second.use_count() == 1) {
            it = cache.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

std::shared_ptr<JsonAsset> JsonAsset::LoadResource(const std::string& path) {
    auto file = Resources::Locate(path, {".json"});
    auto text = file ? Resources::ReadText(*file) : std::nullopt;
    // A file that is absent and one that cannot be read both end up here with the same warning;
    // the text loader below tells them apart.
    if (!text) {
        Log::Warning("Resources: no JSON asset '" + path + "' under " + Resources::Root().string());
        return nullptr;
    }
    auto asset = std::make_shared<JsonAsset>();
    try {
        asset->value = nlohmann::ordered_json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        Log::Error("Resources: " + file->string() + " is not valid JSON (byte " + std::to_string(e.byte) + ")");
        return nullptr;
    }
    return asset;
}

std::shared_ptr<TextAsset> TextAsset::LoadResource(const std::string& path) {
    // With both x.txt and x.csv present, "x" gives x.txt; the exact path is tried last.
    auto file = Resources::Locate(path, {".txt", ".json", ".csv", ""});
    if (!file) {
        Log::Warning("Resources: no text asset '" + path + "' under " + Resources::Root().string());
        return nullptr;
    }
    auto text = Resources::ReadText(*file);
    if (!text) {
        Log::Error("Resources: cannot read " + file->string());
        return nullptr;
    }
    auto asset = std::make_shared<TextAsset>();
    asset->text = std::move(*text);
    return asset;
}

} // namespace Engine
