/*
 * Checks how queued events are posted in batches, when they leave the queue and how long the
 * uploader waits after a failure. A scripted transport replaces the network: it notes each post
 * and hands out a prepared answer on the next update. Events come from a real recorder over an
 * in-memory database, whose own session_start is the first in the queue. The tests pass the time
 * in by hand through At(), so no test really waits.
 */
#include "platform/AnalyticsUploader.h"

#include <gtest/gtest.h>

#include "platform/Database.h"
#include "platform/Storage.h"
#include "platform/WallClock.h"

namespace orbit::platform {
namespace {

// Answers each post with the next status of its script (200 when the script is used up).
class ScriptedTransport : public IAnalyticsTransport {
public:
    // Holds references to the fixture's vectors because the uploader takes ownership of the
    // transport; a test can thus still set answers after Make() and read the posts.
    explicit ScriptedTransport(std::vector<AnalyticsPostResult>& answers, std::vector<AnalyticsPost>& posts)
        : _answers(answers), _posts(posts) {}
    bool Idle() override { return !_pending; }
    void Post(AnalyticsPost post) override {
        _posts.push_back(std::move(post));
        _pending = true;
    }
    // Gives the answer to a post once and only then counts as idle again, so there is never more
    // than one post under way.
    std::optional<AnalyticsPostResult> TakeResult() override {
        if (!_pending) return std::nullopt;
        _pending = false;
        if (_answers.empty()) return AnalyticsPostResult{200, {}, 0};
        AnalyticsPostResult answer = _answers.front();
        _answers.erase(_answers.begin());
        return answer;
    }

private:
    std::vector<AnalyticsPostResult>& _answers;
    std::vector<AnalyticsPost>& _posts;
    bool _pending = false;
};

class Uploader : public ::testing::Test {
protected:
    void SetUp() override {
        WallClock::StopAt(1'800'000'000);
        Storage::Use(Database::OpenInMemory());
        recorder = std::make_unique<AnalyticsRecorder>(sink, AnalyticsRecorderOptions{});
        recorder->BeginSession(0, 1);
    }
    void TearDown() override {
        // The uploader goes first: it was built on *recorder, which must outlive it.
        uploader.reset();
        recorder.reset();
        Storage::Reset();
        WallClock::Reset();
    }
    void Make(AnalyticsUploaderOptions options) {
        options.key = "secret-key";
        uploader = std::make_unique<AnalyticsUploader>(
            *recorder, std::make_unique<ScriptedTransport>(answers, posts), options);
    }
    // One frame at `now` seconds: the answer to the last post arrives, then the next may go.
    void At(double now) { uploader->Update(now, 0, 1); }

    AnalyticsSink sink;
    std::unique_ptr<AnalyticsRecorder> recorder;
    std::unique_ptr<AnalyticsUploader> uploader;
    std::vector<AnalyticsPostResult> answers;
    std::vector<AnalyticsPost> posts;
};

TEST_F(Uploader, WithoutAnAddressNothingIsEverPosted) {
    Make({});
    for (int t = 0; t < 100; ++t)
        At(t);
    EXPECT_TRUE(posts.empty());
    // The one event is the session_start from SetUp(), still waiting.
    EXPECT_EQ(Storage::Current().EventCount(), 1);
}

TEST_F(Uploader, BatchesLeaveTheQueueOnlyWhenTheCollectorTookThem) {
    AnalyticsUploaderOptions options;
    options.url = "http://127.0.0.1:9/collect";
    options.batchEvents = 2;
    Make(options);
    // Four taps and the session_start make five events, so batches of two need three successful
    // posts.
    for (int i = 0; i < 4; ++i)
        recorder->Record(i, "tap", 1);
    answers = {{503, {}, 0}};
    At(0); // posts the first two
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].key, "secret-key");
    EXPECT_EQ(std::count(posts[0].lines.begin(), posts[0].lines.end(), '\n'), 2);
    At(1); // refused: kept, and a wait starts
    EXPECT_EQ(Storage::Current().EventCount(), 5);
    At(1 + options.firstRetrySeconds); // the same two again
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[1].lines, posts[0].lines);
    // The first of these updates takes the 200 for the repeated batch and posts the next two
    // events, the second takes that answer and posts the last one, and the third takes the final
    // answer. With the refused post that makes four.
    At(7); // taken; a full batch says more waits
    At(7);
    At(7);
    EXPECT_EQ(Storage::Current().EventCount(), 0);
    EXPECT_EQ(posts.size(), 4u);
}

TEST_F(Uploader, FailuresDoubleTheWaitUpToItsLimitAndTheCollectorCanAskForMore) {
    AnalyticsUploaderOptions options;
    options.url = "http://127.0.0.1:9/collect";
    options.firstRetrySeconds = 5;
    options.maxRetrySeconds = 30;
    Make(options);
    answers = {{0, "refused", 0}, {500, {}, 0}, {500, {}, 0}, {500, {}, 0}, {429, {}, 120}, {413, {}, 0}};
    std::vector<double> waits;
    double now = 0;
    At(now);
    // In each round the first At() takes the answer and sets the wait, and the second, exactly one
    // wait later, posts again. The waits double from 5 to 10 to 20, and the next would be 40 but
    // is cut to the limit of 30.
    for (int i = 0; i < 6; ++i) {
        At(now);
        waits.push_back(uploader->waitSeconds());
        now += uploader->waitSeconds();
        At(now);
    }
    EXPECT_EQ(waits, (std::vector<double>{5, 10, 20, 30, 30, 30}));
    EXPECT_EQ(uploader->batchEvents(), AnalyticsUploaderOptions{}.batchEvents / 2); // the 413
}

TEST_F(Uploader, TheHostOfAnAddressIsAllAMessageNames) {
    // User name, password, path and query are dropped, as they can carry secrets such as the key
    // here; the scheme, host and port remain.
    EXPECT_EQ(AnalyticsUploader::HostOf("https://user:pw@collect.example:8443/v1?key=k"),
              "https://collect.example:8443");
    EXPECT_EQ(AnalyticsUploader::HostOf("http://127.0.0.1:8081/collect"), "http://127.0.0.1:8081");
}

} // namespace
} // namespace orbit::platform
