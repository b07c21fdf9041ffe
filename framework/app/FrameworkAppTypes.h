#pragma once
// Registers the component types of framework/app for templates, scenes and dumps.

namespace ZuSdk {

void RegisterFrameworkAppTypes();
// This runtime's framework/app state back to its start values, for tests that restart within
// one runtime; a new runtime starts so by itself.
void ResetFrameworkAppState();

} // namespace ZuSdk
