#pragma once
// The store's review dialog, simulated. Both calls complete later, in an Update, never inside the
// call: a request hands out a review token, a launch uses one up. A launch with an empty token fails
// with "InvalidRequest", as a store would. Either call can be set to fail with a named error.
#include <functional>
#include <string>
#include <vector>

namespace orbit::platform {

struct ReviewResult {
    bool ok = false;
    std::string token; // the review token, for a successful request
    std::string error; // the error's name when !ok
};

class StoreReview {
public:
    using Callback = std::function<void(const ReviewResult&)>;
    static constexpr const char* kInvalidRequest = "InvalidRequest";

    void RequestReviewFlow(Callback done);
    void LaunchReviewFlow(const std::string& token, Callback done);
    // Delivers the completions queued before this call; those queued by a callback wait a frame.
    void Update();

    // An empty name makes the call succeed again.
    void FailRequestsWith(std::string errorName) { _requestError = std::move(errorName); }
    void FailLaunchesWith(std::string errorName) { _launchError = std::move(errorName); }

    // Recorder: "RequestReviewFlow", "LaunchReviewFlow <token>", in order.
    const std::vector<std::string>& Calls() const { return _calls; }
    int LaunchedCount() const { return _launched; }

private:
    struct Pending {
        Callback done;
        ReviewResult result;
    };
    std::vector<Pending> _pending;
    std::vector<std::string> _calls;
    std::string _requestError;
    std::string _launchError;
    int _issued = 0;   // tokens handed out
    int _launched = 0; // review dialogs shown
};

} // namespace orbit::platform
