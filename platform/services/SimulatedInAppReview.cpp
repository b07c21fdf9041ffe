/*
 * Queues a Pending for each call with its outcome already fixed, and hands the caller an operation
 * that OnFrameStart fills in later.
 */
#include "platform/services/SimulatedInAppReview.h"

#include "platform/engine/Log.h"

#include <string>
#include <utility>

namespace Engine {

std::shared_ptr<const ReviewOperation> SimulatedInAppReview::RequestReviewFlow() {
    ++requests_;
    auto operation = std::make_shared<ReviewOperation>();
    // Only Unprepared fails here; LaunchError lets the preparation succeed and fails the launch
    // instead.
    pending_.push_back({operation, answer_ == ReviewAnswer::Unprepared, false});
    return operation;
}

std::shared_ptr<const ReviewOperation> SimulatedInAppReview::LaunchReviewFlow(const ReviewInfo& info) {
    ++launches_;
    auto operation = std::make_shared<ReviewOperation>();
    pending_.push_back({operation, answer_ != ReviewAnswer::Ok, true});
    Log::Info("in-app review (stand-in): launch of review " + std::to_string(info.id));
    return operation;
}

void SimulatedInAppReview::OnFrameStart() {
    // Answers of this frame's calls wait for the next one.
    std::vector<Pending> due = std::move(pending_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    pending_.clear();
    for (Pending& p : due) {
        p.operation->failed = p.fail;
        if (!p.fail && !p.launch) p.operation->info = ReviewInfo{nextId_++};
        if (!p.fail && p.launch) ++shown_;
        // Set last, so info and failed are already final once the operation reads as done.
        p.operation->done = true;
    }
}

} // namespace Engine
