#pragma once
// File output for the generators: folders made on demand, text written only when it changed
// (so the build's timestamps stay quiet), and a manifest of everything written.

#include <filesystem>
#include <string>
#include <vector>

namespace Tools {

class Output {
public:
    explicit Output(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }
    // root / relative, with its folder created.
    std::filesystem::path Prepare(const std::string& relative);
    bool WriteText(const std::string& relative, const std::string& text);
    bool WriteBytes(const std::string& relative, const std::vector<unsigned char>& bytes);
    // Notes a file written by other means (PNG writers) in the manifest.
    void Note(const std::string& relative) { written_.push_back(relative); }
    // Writes the manifest listing every file, one per line.
    bool WriteManifest(const std::string& relative);

private:
    std::filesystem::path root_;
    std::vector<std::string> written_;
};

} // namespace Tools
