/*
 * Keeps one process-wide flag that starts as reachable and changes only through Set.
 */
#include "platform/services/NetworkReachability.h"

namespace Engine {
namespace {

bool g_reachable = true;

} // namespace

bool NetworkReachability::IsReachable() { return g_reachable; }

void NetworkReachability::Set(bool reachable) { g_reachable = reachable; }

} // namespace Engine
