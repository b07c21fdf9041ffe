#include "sdk/SplashFlag.h"

namespace Kelvo {
namespace {

bool g_raised = false;

} // namespace

void SplashFlag::Raise() { g_raised = true; }
bool SplashFlag::IsRaised() { return g_raised; }
void SplashFlag::Reset() { g_raised = false; }

} // namespace Kelvo
