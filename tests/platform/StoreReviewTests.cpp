/*
 * Checks that StoreReview answers its requests through callbacks run by Update, not inside the
 * call itself. A request yields a token, the token is handed to a launch, and failures arrive
 * through the same callback with an error name.
 */
#include "platform/StoreReview.h"

#include <gtest/gtest.h>

namespace orbit::platform {
namespace {

TEST(StoreReview, CompletesInALaterUpdateWithAToken) {
    StoreReview review;
    std::vector<ReviewResult> results;
    review.RequestReviewFlow([&](const ReviewResult& r) { results.push_back(r); });
    EXPECT_TRUE(results.empty());
    review.Update();
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].ok);
    EXPECT_FALSE(results[0].token.empty());

    review.LaunchReviewFlow(results[0].token, [&](const ReviewResult& r) { results.push_back(r); });
    review.Update();
    EXPECT_TRUE(results[1].ok);
    EXPECT_EQ(review.LaunchedCount(), 1);
}

TEST(StoreReview, FailuresCarryTheErrorName) {
    StoreReview review;
    std::vector<ReviewResult> results;
    const auto keep = [&](const ReviewResult& r) { results.push_back(r); };
    review.LaunchReviewFlow("", keep); // the token was used up or never came
    review.FailRequestsWith("PlayStoreNotFound");
    review.RequestReviewFlow(keep);
    // Set after the launch with the empty token, which must still report kInvalidRequest. One
    // Update then delivers all three answers in the order of the calls.
    review.FailLaunchesWith("NetworkError");
    review.LaunchReviewFlow("review-token-1", keep);
    review.Update();
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].error, StoreReview::kInvalidRequest);
    EXPECT_EQ(results[1].error, "PlayStoreNotFound");
    EXPECT_EQ(results[2].error, "NetworkError");
    for (const auto& r : results)
        EXPECT_FALSE(r.ok);
    EXPECT_EQ(review.LaunchedCount(), 0);
}

TEST(StoreReview, ACallMadeInsideACallbackWaitsForTheNextUpdate) {
    StoreReview review;
    int launches = 0;
    // The inner callback runs in the second Update, long after the outer one has returned; it
    // refers to launches, which outlives both.
    review.RequestReviewFlow([&](const ReviewResult& r) {
        review.LaunchReviewFlow(r.token, [&](const ReviewResult&) { ++launches; });
    });
    review.Update();
    EXPECT_EQ(launches, 0);
    review.Update();
    EXPECT_EQ(launches, 1);
}

} // namespace
} // namespace orbit::platform
