#pragma once
// The `--demo-ui` mode: the scene "DemoUI" with a layer controller and a few demonstration
// layers (LDemoMenu, LDemoPanel, LDemoPopup, LDemoBar under assets/UI/Layers) that open, stack,
// cover and close as the game's screens will, with the menu's and the shop's music and a click
// on every button. Used by the e2e scripts of the layer commands and of the audio.

#include <string>

namespace ZuSdk {
class ZuLayer;
}

namespace Dino {

inline constexpr const char* kDemoUiScene = "DemoUI";

// The layer the menu opens over itself when it first loads (--demo-ui LAYER); empty: none.
void SetDemoFirstLayer(std::string name);
const std::string& DemoFirstLayer();

// The demo layers' component types; with the other libraries' types, before scenes load.
void RegisterDemoUiTypes();

// Opens a layer through the scene's controller. A layer that does not exist (yet) is logged
// and nullptr returned, so a button without its screen does nothing.
ZuSdk::ZuLayer* OpenDemoLayer(const std::string& name);

// The click every demo button makes, and the music of a demo screen, through the audio
// controller (nothing without one).
void PlayDemoClick();
void PlayDemoMusic(const std::string& name);

} // namespace Dino
