#pragma once
// Registers the UI's component types with the TypeRegistry so templates can use them:
// RectTransform (as a "transform" type), Canvas, CanvasScaler, GraphicRaycaster, CanvasGroup,
// Image, ShapeGraphic, Text, Button, InputField, Animator. Call once at start-up, after
// RegisterEngineTypes and RegisterRenderTypes; calling again is harmless.

namespace Engine {

void RegisterUiTypes();

} // namespace Engine
