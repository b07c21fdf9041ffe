#pragma once
// TemplateAttribute: tells SingletonTemplate<T>::INSTANCE() to build T's object from a template
// resource. A class carries it as a static member named templateAttribute:
//
//     class PopupReward : public KelvoCommon::BasePopup<PopupReward> {
//     public:
//         static inline const KelvoCommon::TemplateAttribute templateAttribute{"UI/Popups/PopupReward", 1};
//     };

#include <cstdint>
#include <string>

namespace KelvoCommon {

struct TemplateAttribute {
    // Resource path of the template; empty: the class name.
    std::string name;
    // Place among the canvas's children after attaching.
    int32_t siblingIndex = 0;
};

} // namespace KelvoCommon
