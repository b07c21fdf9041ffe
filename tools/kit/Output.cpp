/*
 * Maps relative names to files beneath root_ and records each one in written_, which WriteManifest
 * later turns into a listing. Text and the manifest both go through WriteBytes, so the manifest
 * must come after the other writes and notes it should include.
 */
#include "tools/kit/Output.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace Tools {

std::filesystem::path Output::Prepare(const std::string& relative) {
    const std::filesystem::path file = root_ / relative;
    std::filesystem::create_directories(file.parent_path());
    return file;
}

bool Output::WriteBytes(const std::string& relative, const std::vector<unsigned char>& bytes) {
    const std::filesystem::path file = Prepare(relative);
    // Recorded before the comparison, so an unchanged file still reaches the manifest.
    written_.push_back(relative);
    {
        // This scope closes the reader before the same path is opened for truncation.
        std::ifstream in(file, std::ios::binary);
        if (in) {
            std::vector<unsigned char> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (old == bytes) return true;
        }
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
        return false;
    }
    return true;
}

bool Output::WriteText(const std::string& relative, const std::string& text) {
    return WriteBytes(relative, std::vector<unsigned char>(text.begin(), text.end()));
}

// The listing is built before WriteText records its own name, so it doesn't contain itself.
bool Output::WriteManifest(const std::string& relative) {
    std::string text;
    for (const std::string& f : written_) text += f + "\n";
    return WriteText(relative, text);
}

} // namespace Tools
