/*
 * Checks the recorder that wraps analytics events in an envelope, queues them in the database and
 * tracks play sessions across runs. The fixture acts as one device: a temporary directory outlives
 * the runs, Start() opens its database and begins a session, and Kill() drops the recorder without
 * ending it. An event goes to the sink and, while sending is on, to the queue as a JSON line,
 * which Queued() reads back through Storage::Current(). Time comes from a stopped clock that the
 * tests advance by hand, so session lengths are exact sums.
 */
#include "platform/AnalyticsRecorder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/Database.h"
#include "platform/SaveCode.h"
#include "platform/Storage.h"
#include "platform/TempDir.h"
#include "platform/WallClock.h"

namespace orbit::platform {
namespace {

using Json = nlohmann::json;

// A game's data directory: each Start() is one run of the game on it, Kill() ends one without its
// quit, as a phone does with a paused game.
class Recorder : public ::testing::Test {
protected:
    // The clock stands still until a test calls Advance(), which is what lets timestamps and
    // durations be compared for equality.
    void SetUp() override { WallClock::StopAt(1'800'000'000); }
    void TearDown() override {
        // The recorder goes before the storage it queues into, the same order as in Start() and
        // Kill().
        recorder.reset();
        Storage::Reset();
        WallClock::Reset();
    }
    static AnalyticsRecorderOptions Options() {
        AnalyticsRecorderOptions options;
        options.appVersion = "1.2.3";
        options.platform = "desktop";
        options.remoteId = "abc";
        options.variant = "B";
        options.seed = 7;
        return options;
    }
    // Calling this while a recorder is running replaces it without EndSession(), so a test that
    // wants a proper quit must call that first. The directory and the sink are shared by all runs
    // of a test; the recorder and the open database are not.
    void Start(AnalyticsRecorderOptions options = Options()) {
        recorder.reset();
        Storage::Reset();
        Storage::Use(Database::Open(dir.Path()));
        recorder = std::make_unique<AnalyticsRecorder>(sink, options);
        recorder->BeginSession(0, 1);
    }
    void Kill() {
        recorder.reset(); // no EndSession
        Storage::Reset();
    }
    std::vector<Json> Queued() {
        std::vector<Json> lines;
        // The limit is far above what a test queues, so this is the whole queue. A malformed line
        // makes parse() throw, which fails the test.
        for (const auto& event : Storage::Current().OldestEvents(100000))
            lines.push_back(Json::parse(event.line));
        return lines;
    }
    std::vector<std::string> QueuedNames() {
        std::vector<std::string> names;
        for (const Json& line : Queued())
            names.push_back(line["name"]);
        return names;
    }

    testing::TempDir dir;
    AnalyticsSink sink;
    std::unique_ptr<AnalyticsRecorder> recorder;
};

TEST_F(Recorder, EveryQueuedEventCarriesTheWholeEnvelope) {
    Start();
    WallClock::Advance(5);
    // This is event number 2 of the session, as BeginSession() in Start() already queued
    // session_start. The 2.5 passed here is separate from the wall clock: utc_ms comes from
    // 1,800,000,000 s plus the 5 s advanced.
    recorder->Record(2.5, "merge", 3, {{"upgrade_level", std::int64_t{4}}});
    const auto lines = Queued();
    ASSERT_EQ(lines.size(), 2u);
    const Json& merge = lines[1];
    EXPECT_EQ(merge["name"], "merge");
    EXPECT_EQ(merge["level"], 3);
    EXPECT_EQ(merge["params"]["upgrade_level"], 4);
    EXPECT_EQ(merge["install_id"].get<std::string>().size(), 32u);
    EXPECT_EQ(merge["install_id"], lines[0]["install_id"]);
    EXPECT_EQ(merge["session_id"], lines[0]["session_id"]);
    EXPECT_NE(merge["event_id"], lines[0]["event_id"]);
    EXPECT_EQ(merge["session_number"], 1);
    EXPECT_EQ(merge["event_number"], 2);
    EXPECT_EQ(merge["utc_ms"], 1'800'000'005'000);
    EXPECT_EQ(merge["app_version"], "1.2.3");
    EXPECT_EQ(merge["platform"], "desktop");
    EXPECT_EQ(merge["remote_id"], "abc");
    EXPECT_EQ(merge["variant"], "B");
}

TEST_F(Recorder, TheInstallIdOutlivesRestartsAndSaveCodesAndSessionsAreCounted) {
    Start();
    const std::string install = recorder->session().installId();
    recorder->EndSession(0, 1);
    Start();
    EXPECT_EQ(recorder->session().installId(), install);
    // A save code carries the game's progress, never the device's identity or its queue.
    const std::string code = SaveCode::Export(Storage::Current()).code;
    EXPECT_EQ(code.find(install), std::string::npos);
    ASSERT_TRUE(SaveCode::Import(Storage::Current(), code).ok);
    EXPECT_EQ(Storage::Current().GetInstallValue("install_id"), install);
    // The import above neither clears the queue nor adds to it: the events of both runs are still
    // there, in order.
    EXPECT_EQ(QueuedNames(), (std::vector<std::string>{"session_start", "session_end", "session_start"}));
    EXPECT_EQ(Queued()[2]["session_number"], 2);
}

TEST_F(Recorder, SessionsEndAtTheQuitAtALongPauseAndAfterAKill) {
    Start();
    WallClock::Advance(10);
    recorder->Pause(0, 1);
    // One second short of the gap, so Resume() carries the same session on. With the gap at 30 s
    // these 29 s count as part of its length.
    WallClock::Advance(AnalyticsRecorder::kSessionGapMs / 1000 - 1); // a short look elsewhere
    recorder->Resume(0, 1);
    WallClock::Advance(20);
    recorder->Pause(0, 1);
    WallClock::Advance(600); // away long enough for a new session
    recorder->Resume(0, 1);
    WallClock::Advance(40);
    recorder->Pause(0, 1);
    Kill(); // the paused game is closed without a word
    WallClock::Advance(3600);
    Start();

    const auto lines = Queued();
    std::vector<std::pair<std::string, std::int64_t>> seen;
    // Events without a "seconds" parameter show up as -1, which marks the session starts in the
    // expected list.
    for (const Json& line : lines)
        seen.emplace_back(line["name"], line["params"].value("seconds", std::int64_t{-1}));
    // The first session lasts 10 + 29 + 20 = 59 s. The 600 s pause ends it at the moment of the
    // pause and is not counted. The second was paused after 40 s and then killed, so the next
    // Start() writes its end, again without the 3600 s that passed in between.
    const std::vector<std::pair<std::string, std::int64_t>> expected = {{"session_start", -1},
                                                                        {"session_end", 10 + 29 + 20},
                                                                        {"session_start", -1},
                                                                        {"session_end", 40},
                                                                        {"session_start", -1}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(lines[1]["session_id"], lines[0]["session_id"]);
    EXPECT_EQ(lines[3]["session_id"], lines[2]["session_id"]); // ended at the next start, as its own
    EXPECT_EQ(lines[4]["session_number"], 3);
}

TEST_F(Recorder, SwitchedOffNothingIsQueuedAndWhatWaitedIsDropped) {
    Start();
    recorder->Record(1, "merge", 1);
    // Switching off empties the queue too: session_start and the merge are both gone, not just
    // held back.
    recorder->SetSending(false);
    EXPECT_TRUE(Queued().empty());
    recorder->Record(2, "merge", 1);
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(sink.Recorded().back().name, "merge"); // still written locally
    Start();                                         // the choice is the installation's: it stays
    EXPECT_FALSE(recorder->Sending());
    EXPECT_TRUE(Queued().empty());
    recorder->SetSending(true);
    recorder->Record(3, "merge", 1);
    // The session_start of this run fell in the time when sending was off, and switching on does
    // not add it afterwards, so the merge stands alone.
    EXPECT_EQ(QueuedNames(), (std::vector<std::string>{"merge"}));
}

TEST_F(Recorder, AFullQueueDropsTheOldestAndReportsHowMany) {
    // Built from the defaults rather than Options(), as only the queue's limit matters. Five
    // events pass through three places: session_start and taps 0 to 3, which leaves taps 1, 2 and
    // 3.
    AnalyticsRecorderOptions options;
    options.maxQueued = 3;
    Start(options);
    for (int i = 0; i < 4; ++i)
        recorder->Record(i, "tap", 1, {{"i", std::int64_t{i}}});
    auto lines = Queued();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["params"]["i"], 1); // session_start and tap 0 went
    recorder->ReportDropped(5, 1);
    lines = Queued();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.back()["name"], "events_dropped");
    EXPECT_EQ(lines.back()["params"]["count"], 2); // session_start and tap 0; tap 1 went for this report
    // The first report needed a place in the full queue and pushed tap 1 out. That single loss is
    // what this second report counts; the 2 already reported are not counted again.
    recorder->ReportDropped(6, 1);
    EXPECT_EQ(Queued().back()["name"], "events_dropped"); // once per count
    EXPECT_EQ(Queued().back()["params"]["count"], 1);
}

TEST_F(Recorder, QueuedEventsSurviveAKillAndLeaveOnlyOnceDelivered) {
    Start();
    recorder->Record(1, "merge", 1);
    // Waits until the queued events are written, so that the kill tests what the disk holds.
    Storage::Current().WaitForWriter();
    Kill();
    Start();
    auto queued = Storage::Current().OldestEvents(10);
    ASSERT_EQ(queued.size(), 4u); // start, merge, the killed session's end, the new start
    recorder->Delivered({queued[0].id, queued[1].id});
    Storage::Current().WaitForWriter();
    Kill();
    // Opened without Start(), because a new session would queue events of its own and spoil the
    // count: 4 queued less 2 delivered leaves 2.
    Storage::Use(Database::Open(dir.Path()));
    EXPECT_EQ(Storage::Current().EventCount(), 2);
}

} // namespace
} // namespace orbit::platform
