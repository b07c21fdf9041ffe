#pragma once
// InputBlock: a switch that something covering the whole screen (a full-screen ad) raises so
// that the game gets no input while it is up. The input layer drops keys, the back signal and
// typed text while IsBlocked(); the UI event dispatch lets presses reach only the raycasters
// marked `ignoresInputBlock` (the cover's own canvas) and cancels presses the game held when
// the block began. Holds are counted: input is blocked while any hold exists.
// It lives in the engine because the layer that raises it (services) and the layers that obey
// it (ui, input) are siblings above the engine. Main thread only.

namespace Engine {

class InputBlock {
public:
    InputBlock() = default;
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;
    ~InputBlock() { Release(); }

    // Idempotent: one hold per InputBlock object.
    void Acquire();
    void Release();
    bool held() const { return held_; }

    static bool IsBlocked();

private:
    bool held_ = false;
};

} // namespace Engine
