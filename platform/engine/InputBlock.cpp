/*
 * Keeps one process-wide count of holds, to which each InputBlock object adds at most one.
 */
#include "platform/engine/InputBlock.h"

namespace Engine {
namespace {

int g_blocks = 0;

} // namespace

void InputBlock::Acquire() {
    if (held_) return;
    held_ = true;
    ++g_blocks;
}

void InputBlock::Release() {
    if (!held_) return;
    held_ = false;
    --g_blocks;
}

bool InputBlock::IsBlocked() { return g_blocks > 0; }

} // namespace Engine
