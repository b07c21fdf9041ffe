#pragma once
// IFrameService: a stand-in service that needs the frame. The service host calls it at the
// start of every frame (Input phase, after time advanced) and at its end (EndOfFrame phase).
// Main thread only.

namespace Engine {

class IFrameService {
public:
    virtual ~IFrameService() = default;
    virtual void OnFrameStart() = 0;
    virtual void OnFrameEnd() = 0;
};

} // namespace Engine
