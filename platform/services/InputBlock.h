#pragma once
// InputBlock: a switch that something covering the whole screen (a full-screen ad) raises so
// that the game's input layer ignores touches, keys and pointer events meant for the game.
// The input layer asks IsBlocked() once per event; the cover's own presenter takes its input
// directly. Holds are counted: input is blocked while any hold exists.
// Main thread only.

namespace Engine {

class InputBlock {
public:
    InputBlock() = default;
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;
    ~InputBlock() { Release(); }

    void Acquire();
    void Release();
    bool held() const { return held_; }

    static bool IsBlocked();

private:
    bool held_ = false;
};

} // namespace Engine
