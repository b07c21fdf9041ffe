#pragma once
// The sound library under SDL on Linux writes a page of error lines to stderr when the machine
// has no sound card. QuietAlsaErrors hands it a handler that drops them, so a failed open is
// reported once, in the engine's own log line. Does nothing where that library is absent.

namespace Engine {

void QuietAlsaErrors();

} // namespace Engine
