#pragma once
// Registers the component types of framework/app for templates, scenes and dumps.

namespace ZuSdk {

void RegisterFrameworkAppTypes();
// Every static of framework/app back to its process-start value (a new runtime, tests).
void ResetFrameworkAppState();

} // namespace ZuSdk
