#include "platform/render/Renderer.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

std::vector<Renderer*>& EnabledList() {
    static std::vector<Renderer*> list;
    return list;
}

} // namespace

Renderer::~Renderer() { Renderer::OnDisable(); }

void Renderer::OnEnable() {
    if (listed_) return;
    EnabledList().push_back(this);
    listed_ = true;
}

void Renderer::OnDisable() {
    if (!listed_) return; // also reached from the destructor of one that was never disabled
    // Ordered erase: the list keeps the enable order, which breaks draw-order ties.
    std::erase(EnabledList(), this);
    listed_ = false;
}

std::span<Renderer* const> Renderer::Enabled() { return EnabledList(); }

} // namespace Engine
