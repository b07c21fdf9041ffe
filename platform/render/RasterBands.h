#pragma once
// RasterBands: a small pool of worker threads that draws one frame in horizontal bands, one
// band per thread, the caller's thread taking the first. Each band runs the same drawing on its
// own rows only (a Rasterizer clipped with SetRows), so the pixels do not depend on the number
// of bands. Run blocks until every band is done; no allocation per call.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

class RasterBands {
public:
    // `count` bands (at least 1): count − 1 worker threads, started now, joined on destruction.
    explicit RasterBands(int count);
    ~RasterBands();
    RasterBands(const RasterBands&) = delete;
    RasterBands& operator=(const RasterBands&) = delete;

    int count() const { return count_; }
    // Calls draw(context, band) for every band 0 … count − 1 at once and waits for them all.
    using BandFunction = void (*)(void* context, int band);
    void Run(BandFunction draw, void* context);

private:
    void Work(int band);

    int count_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable start_, done_;
    BandFunction draw_ = nullptr;
    void* context_ = nullptr;
    uint64_t generation_ = 0; // one per Run: a worker runs each generation once
    int pending_ = 0;
    bool stop_ = false;
};

} // namespace Engine
