#pragma once
// UIStageView: a window in a screen onto the showcase stage (ShopAreaController), which stands
// away from the arena and is seen by no camera. Whatever model is on the stage is drawn in this
// graphic's rectangle, fitted to it (its first pose's box, kept while the same character stays,
// so the model does not breathe in and out of the frame), standing centred, in the screen's
// draw order and fading with its groups. Several views may show the one stage.
//
//   UIStageView* view = ...;              // a child of the popup's card, raycastTarget false
//   view->Show(level3SpeciesId, "Move");  // borrows the model onto the stage
//   view->SetGray(!owned);                // locked characters are shown grey
//   ...
//   view->Hide();                         // in HideLayer: gives the model back
//
// The stage keeps animating on real time while a popup pauses the game. Without a stage (a
// scene without the showcase) the view draws nothing. `color` tints the model.

#include "platform/ui/Graphic.h"

#include <string_view>

namespace Dino {

class UIStageView : public Engine::Graphic {
public:
    float fill = 0.9f; // share of the rectangle the model's box may take, 0-1

    template <class B>
    static void Reflect(B& b) {
        b.template Inherit<Engine::Graphic>();
        b.Field("fill", &UIStageView::fill);
    }

    // Puts character `id` (1000 + species, 2000 + species for the special look; a bare species
    // id means its plain look) on the stage playing `animName` ("Idle", "Move", looping; "Die"
    // once, with the death effect), in full colour.
    void Show(int id, std::string_view animName);
    // Greys the model on the stage (a locked character) or gives it its colours back.
    void SetGray(bool gray);
    // Clears the stage; the view then draws nothing.
    void Hide();
    // The character on the stage, or 0 when it is empty or hidden.
    int ShownId() const;

    void Populate(Engine::UiDrawContext& ctx) override;
    bool HitTest(glm::vec2) const override { return false; }

private:
    int boundsId_ = 0; // whose box boundsMin_/boundsMax_ hold
    glm::vec2 boundsMin_{0.0f}, boundsMax_{0.0f};
};

} // namespace Dino
