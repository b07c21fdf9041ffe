/*
 * Fills the TypeRegistry with the UI component classes, pairing each class with the text name by
 * which templates ask for it. Each string here equals its class name, but nothing enforces that:
 * renaming a class leaves the string alone, while changing a string breaks the templates that
 * still use the old one. A new component needs its header included above and one more line in the
 * function below.
 */
#include "platform/ui/UiTypes.h"

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SafeAreaPanel.h"
#include "platform/ui/ShapeGraphic.h"
#include "platform/ui/Text.h"

namespace Engine {

void RegisterUiTypes() {
    TypeRegistry::Register<RectTransform>("RectTransform");
    TypeRegistry::Register<Canvas>("Canvas");
    TypeRegistry::Register<CanvasScaler>("CanvasScaler");
    TypeRegistry::Register<GraphicRaycaster>("GraphicRaycaster");
    TypeRegistry::Register<CanvasGroup>("CanvasGroup");
    TypeRegistry::Register<Image>("Image");
    TypeRegistry::Register<ShapeGraphic>("ShapeGraphic");
    TypeRegistry::Register<Text>("Text");
    TypeRegistry::Register<Button>("Button");
    TypeRegistry::Register<InputField>("InputField");
    TypeRegistry::Register<Animator>("Animator");
    TypeRegistry::Register<SafeAreaPanel>("SafeAreaPanel");
    TypeRegistry::Register<RectMask>("RectMask");
    TypeRegistry::Register<ScrollRect>("ScrollRect");
    TypeRegistry::Register<GridLayout>("GridLayout");
}

} // namespace Engine
