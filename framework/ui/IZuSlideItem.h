#pragma once
// IZuSlideItem: base of the items of a ZuSlider; a click on the slider's current item calls
// its BtItemClickListener, which does nothing unless a derived item says otherwise.

#include "platform/engine/Component.h"

namespace ZuSdk {

class IZuSlideItem : public Engine::Behaviour {
public:
    template <class B>
    static void Reflect(B&) {}

    virtual void BtItemClickListener() {}
};

} // namespace ZuSdk
