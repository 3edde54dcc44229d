/*
 * Tests the collector at three depths: by handing request parts straight to Take, through its HTTP
 * server with the desktop transport, and as a separate program that gets killed. Event lines are
 * generated from a number and an install name, so sending a range again makes exact duplicates,
 * and every test checks the row count in the SQLite store. In-process tests call Start before
 * posting; the program test first learns the port from the child's output.
 */
#include "app/core/live/Collector.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "platform/HttpAnalyticsTransport.h"
#include "platform/TempDir.h"

namespace {

using Json = nlohmann::json;
using orbit::platform::testing::TempDir;

constexpr const char* kKey = "test-write-key";

// The id joins n and the install, so Event(3) has the id e3a1. The same pair repeats an id and
// makes a duplicate, while the same n from another install does not.
Json Event(int n, const std::string& install = "a1") {
    return {{"t", 1.5},
            {"name", "merge"},
            {"level", 2},
            {"params", {{"upgrade_level", n}}},
            {"event_id", "e" + std::to_string(n) + install},
            {"install_id", install},
            {"session_id", "s1"},
            {"session_number", 1},
            {"event_number", n},
            {"utc_ms", 1800000000000},
            {"app_version", "0.1.0"},
            {"platform", "desktop"},
            {"remote_id", "builtin"},
            {"variant", "A"}};
}

std::string Lines(int from, int to, const std::string& install = "a1") {
    std::string lines;
    for (int n = from; n < to; ++n)
        lines += Event(n, install).dump() + "\n";
    return lines;
}

class CollectorTest : public ::testing::Test {
protected:
    // Each call names the same file in dir, which is how a second collector or a separate reader
    // reaches the same store. Port 0 lets the system pick a free port, so collectors can run side
    // by side.
    CollectorOptions Options() {
        CollectorOptions options;
        options.port = 0;
        options.db = (dir / "events.db").string();
        options.key = kKey;
        return options;
    }
    void Start(CollectorOptions options) {
        std::string problem;
        ASSERT_TRUE(collector.Start(options, problem)) << problem;
    }
    // Goes through Take without a socket. The status is left in last; anything but 200 gives a
    // null Json, whose fields equal no number, so a count compared on a refused batch fails.
    Json Post(const std::string& lines, const std::string& encoding = "") {
        const Collector::Answer answer = collector.Take(std::string("Bearer ") + kKey, encoding, lines);
        last = answer.status;
        return answer.status == 200 ? Json::parse(answer.body) : Json();
    }
    std::int64_t Stored() {
        EventStore store;
        std::string problem;
        EXPECT_TRUE(store.Open(Options().db, problem)) << problem;
        return store.Count();
    }

    TempDir dir;
    Collector collector;
    int last = 0;
};

TEST_F(CollectorTest, EachBadLineIsRefusedAloneWithItsReason) {
    Start(Options());
    struct Case {
        const char* name;
        std::string line;
        const char* problem;
    };
    auto with = [](const char* key, Json value) {
        Json line = Event(90);
        line[key] = std::move(value);
        return line.dump();
    };
    auto without = [](const char* key) {
        Json line = Event(91);
        line.erase(key);
        return line.dump();
    };
    const Case cases[] = {
        {"not JSON", "{\"name\":", "not a JSON object"},
        {"an array", "[1,2]", "not a JSON object"},
        {"a line too long", std::string(EventLine::kMaxLineBytes + 1, ' '), "line too long"},
        {"no event id", without("event_id"), "bad event_id"},
        {"an id with a quote", with("event_id", "e\"1"), "bad event_id"},
        {"an id too long", with("install_id", std::string(65, 'a')), "bad install_id"},
        {"a text session number", with("session_number", "1"), "bad session_number"},
        {"a negative event number", with("event_number", -1), "bad event_number"},
        {"a fractional level", with("level", 1.5), "bad level"},
        {"no clock", without("utc_ms"), "bad utc_ms"},
        {"a control character in the name", with("name", "a\nb"), "bad name"},
        {"an empty name", with("name", ""), "bad name"},
        {"params not an object", with("params", Json::array({1})), "bad params"},
        {"a text parameter", with("params", {{"x", "y"}}), "bad params"},
        {"a variant too long", with("variant", std::string(200, 'v')), "bad variant"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string batch = Event(1).dump() + "\n" + c.line + "\n" + Event(2).dump() + "\n";
        const Json answer = Post(batch);
        // Has to hold before the fields are read: indexing a const null Json with a key throws.
        ASSERT_EQ(last, 200);
        EXPECT_EQ(answer["rejected"], 1);
        EXPECT_EQ(answer["problems"][c.problem], 1);
        // The first case stores events 1 and 2 and later cases send them again, so accepted goes
        // from 2 to 0 and duplicates from 0 to 2; only the sum stays the same.
        EXPECT_EQ(answer["accepted"].get<int>() + answer["duplicates"].get<int>(), 2);
    }
    EXPECT_EQ(Stored(), 2);
}

TEST_F(CollectorTest, ABatchSentTwiceIsKeptOnce) {
    Start(Options());
    const std::string batch = Lines(0, 50);
    EXPECT_EQ(Post(batch)["accepted"], 50);
    const Json again = Post(batch);
    EXPECT_EQ(again["accepted"], 0);
    EXPECT_EQ(again["duplicates"], 50);
    EXPECT_EQ(Post(Lines(25, 75))["accepted"], 25); // half new
    EXPECT_EQ(Stored(), 75);
}

TEST_F(CollectorTest, RequestsItCannotTakeChangeNothing) {
    CollectorOptions options = Options();
    options.maxBodyBytes = 64 * 1024;
    options.rateBurst = 100;
    options.ratePerSecond = 1;
    Start(options);
    struct Case {
        const char* name;
        std::string authorization, encoding, body;
        int status;
    };
    // A mebibyte of newlines packs into very little but unpacks to sixteen times maxBodyBytes, so
    // the limit has to hold for the unpacked size as well.
    const std::string bomb = orbit::platform::HttpAnalyticsTransport::Gzip(std::string(1 << 20, '\n'));
    std::string broken = orbit::platform::HttpAnalyticsTransport::Gzip(Lines(0, 10));
    broken.resize(broken.size() / 2);
    const Case cases[] = {
        {"no key", "", "", Lines(0, 3), 401},
        {"a wrong key", "Bearer wrong", "", Lines(0, 3), 401},
        {"the key without Bearer", kKey, "", Lines(0, 3), 401},
        {"a foreign encoding", std::string("Bearer ") + kKey, "br", Lines(0, 3), 415},
        {"gzip that unpacks too large", std::string("Bearer ") + kKey, "gzip", bomb, 413},
        {"gzip cut short", std::string("Bearer ") + kKey, "gzip", broken, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(collector.Take(c.authorization, c.encoding, c.body).status, c.status);
    }
    EXPECT_EQ(Stored(), 0);
    // Also shows that the refused requests drew nothing from the bucket: all 100 events of the
    // burst are still there.
    EXPECT_EQ(Post(Lines(0, 100))["accepted"], 100); // the whole bucket
    const Collector::Answer more = collector.Take(std::string("Bearer ") + kKey, "", Lines(100, 110));
    EXPECT_EQ(more.status, 429);
    EXPECT_GE(more.retryAfter, 10);                         // ten events at one a second
    EXPECT_EQ(Post(Lines(0, 5, "another"))["accepted"], 5); // each install has its own
    EXPECT_EQ(Stored(), 105);
}

// The real server on 127.0.0.1: the game's own transport posts a gzipped batch with its key.
TEST_F(CollectorTest, TheDesktopTransportDeliversThroughTheServer) {
    CollectorOptions options = Options();
    options.maxRequestBytes = 4096;
    Start(options);
    // Until the join below only EXPECT is used: an ASSERT would return with the thread still
    // joinable, and destroying it then terminates the whole test program.
    std::thread server([&] { collector.Run(); });
    const std::string url = "http://127.0.0.1:" + std::to_string(collector.port()) + Collector::kPath;
    {
        orbit::platform::HttpAnalyticsTransport transport;
        // The result is polled for every 10 ms, up to 500 times or about 5 seconds. A timeout
        // gives status -1, which no check below expects.
        auto post = [&](orbit::platform::AnalyticsPost batch) {
            transport.Post(std::move(batch));
            for (int i = 0; i < 500; ++i) {
                if (auto result = transport.TakeResult()) return *result;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            return orbit::platform::AnalyticsPostResult{-1, "no answer", 0};
        };
        EXPECT_EQ(post({url, kKey, Lines(0, 20), false}).status, 200);
        EXPECT_EQ(post({url, "wrong", Lines(20, 30), false}).status, 401);
        // Random text does not pack: larger than the request may be, as sent.
        std::mt19937 random(7);
        std::string noise;
        // Even packed well, random letters out of 26 need about 4.7 bits each, so 20000 of them
        // take nearly 12 KB against the 4096 allowed. The fixed seed gives the same text on every
        // run.
        for (int i = 0; i < 20000; ++i)
            noise += static_cast<char>('a' + random() % 26);
        EXPECT_EQ(post({url, kKey, noise, false}).status, 413);
        EXPECT_EQ(post({"http://127.0.0.1:1/collect", kKey, Lines(0, 1), false}).status, 0); // nobody there
    }
    // The join waits for Run to return, so Stop has to come first.
    collector.Stop();
    server.join();
    EXPECT_EQ(Stored(), 20);
}

// Each side sends the same 400 events, 100 for each of four installs, so every event arrives
// twice. Every batch must still be answered 200, so contention for the store may not surface as an
// error.
TEST_F(CollectorTest, TwoCollectorsOnOneStoreKeepEachEventOnce) {
    Start(Options());
    Collector second;
    std::string problem;
    ASSERT_TRUE(second.Start(Options(), problem)) << problem;
    // The same forty batches through both at once, as a client retrying on another instance would.
    auto send = [&](Collector& target) {
        for (int b = 0; b < 40; ++b)
            EXPECT_EQ(target
                          .Take(std::string("Bearer ") + kKey, "",
                                Lines(b * 10, b * 10 + 10, "i" + std::to_string(b % 4)))
                          .status,
                      200);
    };
    std::thread one([&] { send(collector); });
    std::thread two([&] { send(second); });
    one.join();
    two.join();
    EXPECT_EQ(Stored(), 400);
}

// One install's batches spread over two collectors draw on one bucket kept in the store, so
// together they take no more than one collector would.
TEST_F(CollectorTest, TwoCollectorsOnOneStoreShareAnInstallsRate) {
    CollectorOptions options = Options();
    options.rateBurst = 100;
    options.ratePerSecond = 0.01; // nothing refills while the test runs
    Start(options);
    Collector second;
    std::string problem;
    ASSERT_TRUE(second.Start(options, problem)) << problem;
    std::atomic<int> accepted{0}, refused{0};
    auto send = [&](Collector& target, int from) {
        for (int b = 0; b < 20; ++b) {
            const Collector::Answer answer = target.Take(std::string("Bearer ") + kKey, "",
                                                         Lines(from + b * 10, from + b * 10 + 10, "one"));
            if (answer.status == 200) accepted += Json::parse(answer.body)["accepted"].get<int>();
            if (answer.status == 429) ++refused;
        }
    };
    std::thread one([&] { send(collector, 0); });
    std::thread two([&] { send(second, 1000); });
    one.join();
    two.join();
    EXPECT_EQ(accepted, 100);
    // The bucket of 100 covers ten of the forty batches of ten, and the other thirty are refused
    // whole. Which collector gets the ten is left to chance.
    EXPECT_EQ(refused, 30);
    EXPECT_EQ(Stored(), 100);
}

// The program itself, killed with SIGKILL in the middle of a batch: the store keeps none of that
// batch, stays whole, and the batch sent again afterwards is kept once.
class CollectorProgram : public ::testing::Test {
protected:
    // Starts the program and takes the port from the first line it prints. A later Launch uses the
    // same database file, which is how the test restarts on what a kill left behind.
    void Launch() {
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        pid = fork();
        if (pid == 0) {
            dup2(out[1], 1);
            close(out[0]);
            setenv("ORBITMERGE_COLLECT_KEY", kKey, 1);
            const std::string program = std::string(ORBIT_BINARY_DIR) + "/app/orbitmerge";
            const std::string db = (dir / "events.db").string();
            execl(program.c_str(), program.c_str(), "collect", "--listen", "127.0.0.1:0", "--db", db.c_str(),
                  static_cast<char*>(nullptr));
            // Reached only if execl failed. _exit skips the exit handlers and buffered output
            // inherited from the test process.
            _exit(127);
        }
        // The parent's copy of the write end has to go, or read would never see the end of the
        // pipe if the child died without printing a line.
        close(out[1]);
        std::string line;
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n')
            line += c;
        close(out[0]);
        const std::size_t colon = line.find("127.0.0.1:");
        ASSERT_NE(colon, std::string::npos) << line;
        port = std::stoi(line.substr(colon + 10));
    }
    // SIGKILL cannot be caught, so the program gets no chance to finish or roll back. waitpid
    // returns once it is gone, so the store is read or reopened only after that.
    void Kill() {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    // Ends the program also when an ASSERT left the test early. The check matters: pid starts at
    // -1, and kill with -1 signals every process the user may signal.
    void TearDown() override {
        if (pid > 0) Kill();
    }
    int Post(const std::string& lines) {
        httplib::Client client("127.0.0.1", port);
        const auto result = client.Post(Collector::kPath, {{"Authorization", std::string("Bearer ") + kKey}},
                                        lines, "application/x-ndjson");
        return result ? result->status : 0;
    }
    // Reads the file through plain SQLite instead of EventStore. It also sets integrity, so call
    // it before checking that field; a count of -1 means the query could not run.
    std::int64_t Stored() {
        sqlite3* db = nullptr;
        sqlite3_open_v2((dir / "events.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* stmt = nullptr;
        std::int64_t count = -1;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM events", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            count = sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr);
        sqlite3_step(stmt);
        integrity = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return count;
    }

    TempDir dir;
    pid_t pid = -1;
    int port = 0;
    std::string integrity;
};

TEST_F(CollectorProgram, AKillDuringABatchKeepsNoneOfItAndTheResentBatchOnce) {
    Launch();
    ASSERT_EQ(Post(Lines(0, 10)), 200);
    // Half a request: the headers promise the whole batch, half of it comes, then the kill.
    const std::string batch = Lines(10, 210);
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    ASSERT_EQ(connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::string head =
        std::string("POST /collect HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer ") + kKey +
        "\r\nContent-Length: " + std::to_string(batch.size()) + "\r\n\r\n";
    const std::string half = head + batch.substr(0, batch.size() / 2);
    ASSERT_EQ(write(sock, half.data(), half.size()), static_cast<ssize_t>(half.size()));
    // Time for the half body to arrive. The socket is closed only after the kill, so the program
    // never sees the client hang up.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Kill();
    close(sock);
    EXPECT_EQ(Stored(), 10);
    EXPECT_EQ(integrity, "ok");

    // Kills while batches stream in: whatever was answered is kept, the rest comes again.
    Launch();
    std::atomic<bool> go = true;
    std::thread client([&] {
        // Each batch has its own install and number range, 1000 to 1049 and so on, so none
        // duplicates another. A post that finds the program dead returns 0.
        for (int b = 0; go && b < 200; ++b)
            Post(Lines(1000 + b * 50, 1050 + b * 50, "b" + std::to_string(b)));
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Kill();
    // Cleared after the kill, so that batches are still being sent when it strikes.
    go = false;
    client.join();
    // Called only to set integrity: how many batches got in before the kill depends on timing.
    Stored();
    EXPECT_EQ(integrity, "ok");

    Launch();
    ASSERT_EQ(Post(batch), 200);
    ASSERT_EQ(Post(batch), 200);
    for (int b = 0; b < 200; ++b)
        ASSERT_EQ(Post(Lines(1000 + b * 50, 1050 + b * 50, "b" + std::to_string(b))), 200);
    // The first ten events, the cut batch once although sent whole twice, and 200 batches of 50
    // make 10210 rows.
    EXPECT_EQ(Stored(), 10 + 200 + 200 * 50);
    EXPECT_EQ(integrity, "ok");
}

} // namespace
