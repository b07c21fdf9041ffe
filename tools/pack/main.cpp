// dino_pack: writes and lists content package files (framework/packages/ZuPackageFormat.h).
//
//   dino_pack OUT.zpk NAME=TYPE:FILE ...   one entry per argument, in order; TYPE is text, json,
//                                          image or bytes
//   dino_pack --list FILE.zpk              one line per entry: name, type, size in bytes
//
// A json entry must parse and an image be a PNG or JPEG file, so a broken file is caught here
// rather than on a player's device. Exit code 1 on any error, with no package written.

#include "framework/packages/ZuPackageFormat.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ZuSdk::ZuPackageEntryType;

std::optional<std::string> ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool LooksLikeImage(const std::string& bytes) {
    return bytes.starts_with("\x89PNG\r\n\x1a\n") || bytes.starts_with("\xFF\xD8\xFF");
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "dino_pack: %s\n", why.c_str());
    return 1;
}

int List(const std::filesystem::path& file) {
    const std::optional<std::string> bytes = ReadAll(file);
    if (!bytes) return Fail("cannot read " + file.string());
    std::string error;
    const auto index = ZuSdk::ReadPackageIndex(*bytes, &error);
    if (!index) return Fail(file.string() + " is no package: " + error);
    for (const auto& e : index->entries)
        std::printf("%s %s %u\n", e.name.c_str(), ZuSdk::ToString(e.type), static_cast<unsigned>(e.size));
    return 0;
}

int Write(const std::filesystem::path& out, const std::vector<std::string>& specs) {
    std::vector<ZuSdk::ZuPackageInput> entries;
    for (const std::string& spec : specs) {
        const size_t eq = spec.find('='), colon = spec.find(':', eq == std::string::npos ? 0 : eq);
        if (eq == std::string::npos || colon == std::string::npos) return Fail("expected NAME=TYPE:FILE, not " + spec);
        const std::string name = spec.substr(0, eq), typeName = spec.substr(eq + 1, colon - eq - 1);
        const std::filesystem::path file = spec.substr(colon + 1);
        const std::optional<ZuPackageEntryType> type = ZuSdk::ParseEntryType(typeName);
        if (!type) return Fail("unknown type '" + typeName + "' (text, json, image or bytes)");
        std::optional<std::string> data = ReadAll(file);
        if (!data) return Fail("cannot read " + file.string());
        if (*type == ZuPackageEntryType::Json &&
            nlohmann::json::parse(*data, nullptr, /*allow_exceptions=*/false).is_discarded())
            return Fail(file.string() + " is no JSON document");
        if (*type == ZuPackageEntryType::Image && !LooksLikeImage(*data))
            return Fail(file.string() + " is no PNG or JPEG picture");
        entries.push_back({name, *type, std::move(*data)});
    }
    std::string error;
    const std::string package = ZuSdk::WritePackage(entries, &error);
    if (package.empty()) return Fail(error);
    const std::filesystem::path temp = out.string() + ".part";
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f.write(package.data(), static_cast<std::streamsize>(package.size()));
        if (!f.flush()) return Fail("cannot write " + temp.string());
    }
    std::error_code ec;
    std::filesystem::rename(temp, out, ec);
    if (ec) return Fail("cannot write " + out.string() + ": " + ec.message());
    std::printf("%s: %zu entries, %zu bytes\n", out.string().c_str(), entries.size(), package.size());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "--list") return List(args[1]);
    if (args.size() >= 1 && !args[0].starts_with("-")) return Write(args[0], {args.begin() + 1, args.end()});
    std::fprintf(stderr, "usage: dino_pack OUT.zpk NAME=TYPE:FILE ...\n       dino_pack --list FILE.zpk\n");
    return 2;
}
