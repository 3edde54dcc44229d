/*
 * Simulates the review calls: each decides its result at once and queues it with its callback, and
 * Update() delivers it later.
 */
#include "platform/StoreReview.h"

namespace orbit::platform {

void StoreReview::RequestReviewFlow(Callback done) {
    _calls.push_back("RequestReviewFlow");
    ReviewResult result;
    if (_requestError.empty()) {
        result.ok = true;
        result.token = "review-token-" + std::to_string(++_issued);
    } else {
        result.error = _requestError;
    }
    _pending.push_back({std::move(done), std::move(result)});
}

void StoreReview::LaunchReviewFlow(const std::string& token, Callback done) {
    _calls.push_back("LaunchReviewFlow " + token);
    ReviewResult result;
    // Checked first, so an empty token gives this error even when another launch error is set.
    if (token.empty()) {
        result.error = kInvalidRequest;
    } else if (!_launchError.empty()) {
        result.error = _launchError;
    } else {
        result.ok = true;
        ++_launched;
    }
    _pending.push_back({std::move(done), std::move(result)});
}

void StoreReview::Update() {
    std::vector<Pending> due;
    // Callbacks may queue new requests; these go into the emptied _pending, not the vector being
    // looped over.
    due.swap(_pending);
    for (auto& pending : due)
        if (pending.done) pending.done(pending.result);
}

} // namespace orbit::platform
