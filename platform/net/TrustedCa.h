#pragma once
// An extra certificate authority that HTTPS transfers trust besides the system's bundle, for
// a studio server with its own CA and for loopback tests (`--ca-file`). Process-wide; set it
// before the transfers that need it.

#include <filesystem>
#include <string>

namespace Engine {

class TrustedCa {
public:
    // Trusts the PEM certificates of `pemFile` as well as the system's. False (logged, nothing
    // changed) when the file cannot be read or holds no PEM certificate. An empty path goes back
    // to the system's bundle alone.
    static bool SetExtraCaFile(const std::filesystem::path& pemFile, std::string* error = nullptr);
    static void Reset();
    // The bundle to hand a transfer: system certificates followed by the extra ones; empty
    // when no extra file is set (the transfer then uses the system's bundle).
    static const std::string& Bundle();
};

} // namespace Engine
