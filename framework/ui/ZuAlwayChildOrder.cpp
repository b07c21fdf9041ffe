/*
 * Compares the sibling index in LateUpdate and writes it only when different.
 */
#include "framework/ui/ZuAlwayChildOrder.h"

#include "platform/engine/Transform.h"

namespace ZuSdk {

void ZuAlwayChildOrder::LateUpdate() {
    if (transform()->GetSiblingIndex() != order) transform()->SetSiblingIndex(order);
}

} // namespace ZuSdk
