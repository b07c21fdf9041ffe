#pragma once
// IInAppReview: what the game needs from the platform's in-app review service. Both calls are
// asynchronous and answer through an operation the caller polls from the frame (the way the
// real service's tasks are awaited). SimulatedInAppReview stands in for it; a real library's
// adapter replaces it through Services::SetInAppReview. Main thread only.

#include <memory>
#include <optional>

namespace Engine {

// What the service prepared for one review prompt; used once.
struct ReviewInfo {
    int id = 0;
};

struct ReviewOperation {
    bool done = false;
    bool failed = false;            // meaningful once done
    std::optional<ReviewInfo> info; // prepare only: present on success
};

class IInAppReview {
public:
    virtual ~IInAppReview() = default;
    // Asks the service to prepare a review prompt.
    virtual std::shared_ptr<const ReviewOperation> RequestReviewFlow() = 0;
    // Shows the prompt `info` was prepared for; the service decides whether the player sees it.
    virtual std::shared_ptr<const ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

} // namespace Engine
