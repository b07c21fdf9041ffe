/*
 * Holds the PEM text that HTTPS transfers check servers against when an extra CA is wanted.
 * SetExtraCaFile joins the bundle file libcurl names as its default with the given file, and
 * HttpClient reads the result through Bundle for each new transfer. While the text is empty
 * HttpClient sets no override, which is how Reset returns to libcurl's own choice.
 */
#include "platform/net/TrustedCa.h"

#include "platform/engine/Log.h"

#include <curl/curl.h>

#include <fstream>
#include <sstream>

namespace Engine {
namespace {

std::string& BundleText() {
    static std::string bundle;
    return bundle;
}

bool ReadFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return !in.bad();
}

// The bundle libcurl was built to use, so the extra file adds to it instead of replacing it.
std::string SystemBundlePath() {
    std::string path;
    if (CURL* probe = curl_easy_init()) {
        char* info = nullptr;
        // The probe handle owns `info`, so the text is copied before the cleanup frees it.
        if (curl_easy_getinfo(probe, CURLINFO_CAINFO, &info) == CURLE_OK && info) path = info;
        curl_easy_cleanup(probe);
    }
    return path;
}

} // namespace

bool TrustedCa::SetExtraCaFile(const std::filesystem::path& pemFile, std::string* error) {
    const auto fail = [&](const std::string& why) {
        Log::Error("trusted CA " + pemFile.string() + ": " + why + "; HTTPS trusts the system's bundle only");
        if (error) *error = why;
        return false;
    };
    if (pemFile.empty()) {
        Reset();
        return true;
    }
    std::string extra;
    if (!ReadFile(pemFile, extra)) return fail("cannot be read");
    if (extra.find("-----BEGIN CERTIFICATE-----") == std::string::npos) return fail("holds no PEM certificate");
    std::string bundle;
    if (const std::string system = SystemBundlePath(); !system.empty() && !ReadFile(system, bundle))
        Log::Warning("system CA bundle " + system + " cannot be read; HTTPS trusts the extra CA only");
    // Without the line break, the last END line and the extra file's BEGIN line could run
    // together.
    if (!bundle.empty() && bundle.back() != '\n') bundle += '\n';
    BundleText() = bundle + extra;
    return true;
}

void TrustedCa::Reset() { BundleText().clear(); }

const std::string& TrustedCa::Bundle() { return BundleText(); }

} // namespace Engine
