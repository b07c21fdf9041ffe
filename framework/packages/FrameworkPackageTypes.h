#pragma once
// Registers the content package components with the engine's type registry.

namespace ZuSdk {

void RegisterFrameworkPackageTypes();

} // namespace ZuSdk
