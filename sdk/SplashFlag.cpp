#include "sdk/SplashFlag.h"

#include "platform/engine/RuntimeLocal.h"

namespace Kelvo {
namespace {

Engine::RuntimeLocal<bool> g_raised{false}; // per runtime: a new runtime starts lowered

} // namespace

void SplashFlag::Raise() { g_raised = true; }
bool SplashFlag::IsRaised() { return g_raised; }

} // namespace Kelvo
