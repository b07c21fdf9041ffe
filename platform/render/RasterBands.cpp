/*
 * Run publishes a job under the mutex and raises generation_; each worker wakes, draws its band
 * and lowers pending_, and Run returns once that reaches zero. Calls to Run must not overlap,
 * since they share these fields.
 */
#include "platform/render/RasterBands.h"

#include <algorithm>

namespace Engine {

RasterBands::RasterBands(int count) : count_(std::max(count, 1)) {
    workers_.reserve(static_cast<size_t>(count_ - 1));
    for (int band = 1; band < count_; ++band) workers_.emplace_back([this, band] { Work(band); });
}

RasterBands::~RasterBands() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    start_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void RasterBands::Run(BandFunction draw, void* context) {
    if (count_ > 1) {
        {
            std::lock_guard lock(mutex_);
            draw_ = draw;
            context_ = context;
            pending_ = count_ - 1;
            ++generation_;
        }
        start_.notify_all();
    }
    draw(context, 0);
    if (count_ > 1) {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return pending_ == 0; });
    }
}

void RasterBands::Work(int band) {
    uint64_t seen = 0;
    for (;;) {
        BandFunction draw;
        void* context;
        {
            std::unique_lock lock(mutex_);
            // Comparing generations, not trusting the wake-up alone, lets a worker that was not
            // yet waiting when notified still find the new job.
            start_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
            draw = draw_;
            context = context_;
        }
        // Drawn without the mutex, or the bands would run one after another.
        draw(context, band);
        {
            std::lock_guard lock(mutex_);
            --pending_;
        }
        done_.notify_one();
    }
}

} // namespace Engine
