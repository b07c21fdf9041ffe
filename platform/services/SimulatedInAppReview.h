#pragma once
// SimulatedInAppReview: the desktop and test stand-in for the in-app review service. Its
// answers are chosen beforehand (tests, the automation driver's `review` command) and arrive
// on the frame after the call, as a real service answers later. Every call is counted.

#include "platform/services/FrameService.h"
#include "platform/services/InAppReview.h"

#include <memory>
#include <vector>

namespace Engine {

enum class ReviewAnswer {
    Ok,         // prepared, and the prompt launches
    Unprepared, // preparing fails
    LaunchError // prepared, but launching fails
};

class SimulatedInAppReview final : public IInAppReview, public IFrameService {
public:
    std::shared_ptr<const ReviewOperation> RequestReviewFlow() override;
    std::shared_ptr<const ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override;

    void OnFrameStart() override;
    void OnFrameEnd() override {}

    // Applies to calls made from now on.
    void SetAnswer(ReviewAnswer answer) { answer_ = answer; }
    ReviewAnswer answer() const { return answer_; }

    int requests() const { return requests_; }
    int launches() const { return launches_; }
    // Prompts the player would have seen.
    int shown() const { return shown_; }

private:
    struct Pending {
        std::shared_ptr<ReviewOperation> operation;
        bool fail = false;
        bool launch = false;
    };

    ReviewAnswer answer_ = ReviewAnswer::Ok;
    std::vector<Pending> pending_;
    int nextId_ = 1;
    int requests_ = 0;
    int launches_ = 0;
    int shown_ = 0;
};

} // namespace Engine
