// The --demo-server: its package routes, the driver's faults and request counts, and a stop
// that does not wait for stalled answers.

#include "apps/dino/automation/ServerCommands.h"
#include "apps/dino/demo/DemoServer.h"
#include "framework/packages/ZuPackageFormat.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <future>

namespace Dino {
namespace {

// Each test talks to a server of its own over real HTTP on the loopback address. The client is
// declared last and so is destroyed first, while the server still exists.
class DemoServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test uses a client
        // that was never made.
        ASSERT_TRUE(server.Start(DINO_TEST_ASSETS, why)) << why;
        client = std::make_unique<httplib::Client>("127.0.0.1", Port());
        // Must stay longer than the waits of the stall test: 300 ms and then under 3 s. Otherwise
        // the client could give up by itself and look like a server that stopped in time.
        client->set_read_timeout(5, 0);
    }
    // Searches from the end, since the scheme of the URL has a colon too.
    int Port() const { return std::stoi(server.Url().substr(server.Url().rfind(':') + 1)); }

    DemoServer server;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(DemoServerTest, TheListIsMadeAnewAndThePackHoldsTheCard) {
    auto list = client->Get("/packages.json");
    ASSERT_TRUE(list);
    auto j = nlohmann::json::parse(list->body);
    EXPECT_EQ(j["link"], server.Url());
    EXPECT_EQ(j["assets"][0]["name"], "demo_pack");
    EXPECT_EQ(j["assets"][0]["android"], 1);
    // Takes effect without a restart: the next list and the next pack both carry version 4.
    server.SetVersion("demo_pack", 4);
    EXPECT_EQ(nlohmann::json::parse(client->Get("/packages.json")->body)["assets"][0]["android"], 4);

    for (const char* path : {"/1.0/android/demo_pack", "/common/android/demo_pack"}) {
        auto pack = client->Get(path);
        ASSERT_TRUE(pack) << path;
        auto index = ZuSdk::ReadPackageIndex(pack->body);
        ASSERT_TRUE(index) << path;
        const ZuSdk::ZuPackageEntry* card = index->Find("DemoCard");
        ASSERT_TRUE(card);
        EXPECT_EQ(card->type, ZuSdk::ZuPackageEntryType::Image);
        EXPECT_GT(card->size, 100u);
        // The index gives offsets from the start of the whole body, so an entry is cut straight
        // out of it.
        EXPECT_EQ(pack->body.substr(index->Find("Caption")->offset, index->Find("Caption")->size), "Demo pack v4");
    }
    EXPECT_EQ(client->Get("/1.0/android/other_pack")->status, 404);
    // One request before SetVersion and one after it. The line below shows that a path answered
    // with 404 is counted as well.
    EXPECT_EQ(server.Requests("/packages.json"), 2);
    EXPECT_EQ(server.Requests("/1.0/android/other_pack"), 1);
}

TEST_F(DemoServerTest, FaultsAnswerInsteadOfTheRouteUntilCleared) {
    const std::string path = "/1.0/android/demo_pack";
    server.SetFault(path, *ParseDemoFault("503"));
    EXPECT_EQ(client->Get(path)->status, 503);
    server.SetFault(path, *ParseDemoFault("garbage"));
    auto garbage = client->Get(path);
    ASSERT_TRUE(garbage);
    // The status looks like success; only reading the package index reveals this fault.
    EXPECT_EQ(garbage->status, 200);
    EXPECT_FALSE(ZuSdk::ReadPackageIndex(garbage->body));
    server.SetFault(path, *ParseDemoFault("reset"));
    EXPECT_FALSE(client->Get(path)) << "the connection drops mid-answer";
    server.ClearFault(path);
    EXPECT_TRUE(ZuSdk::ReadPackageIndex(client->Get(path)->body));
    // Four requests: the 503, the garbage, the reset and the one after ClearFault.
    EXPECT_EQ(server.Requests(path), 4) << "faulted requests count too";
    EXPECT_EQ(client->Get("/packages.json")->status, 200) << "other paths untouched";
}

TEST_F(DemoServerTest, AStalledAnswerEndsWhenTheServerStops) {
    server.SetFault("/packages.json", *ParseDemoFault("stall"));
    // The request needs a thread of its own, because this one has to go on and call Stop while the
    // answer is held back.
    auto pending = std::async(std::launch::async, [this] { return client->Get("/packages.json"); });
    // Still waiting after 300 ms proves that the stall is in force before the stop is timed.
    EXPECT_EQ(pending.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    const auto start = std::chrono::steady_clock::now();
    server.Stop();
    pending.wait();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(DemoServer::Current(), nullptr);
}

TEST(DemoFaultTest, ParsesStatusesAndTheThreeFaults) {
    EXPECT_EQ(ParseDemoFault("404")->status, 404);
    EXPECT_EQ(ParseDemoFault("stall")->kind, DemoFault::Kind::Stall);
    // The whole text has to match, so "404 " with a trailing space fails, and 99 and 600 lie just
    // outside the accepted statuses.
    for (const char* bad : {"", "99", "600", "4o4", "hang", "404 "}) EXPECT_FALSE(ParseDemoFault(bad)) << bad;
}

TEST(ServerCommandsTest, ExpectRequestsChecksItsArguments) {
    std::string error;
    // A null result has two meanings: with an empty error the words belong to another form of
    // expect, with a message they are this form but wrong.
    EXPECT_EQ(BuildServerExpect({"layer", "X"}, error), nullptr);
    EXPECT_TRUE(error.empty()) << "another form of expect";
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"requests", "/a"}, {"requests", "a", "1"}, {"requests", "/a?x=1", "1"}, {"requests", "/a", "-1"}}) {
        // Cleared for each case, so that a message left by the case before cannot pass for a new
        // one.
        error.clear();
        EXPECT_EQ(BuildServerExpect(bad, error), nullptr);
        EXPECT_FALSE(error.empty());
    }
    EXPECT_NE(BuildServerExpect({"requests", "/a", "2"}, error), nullptr);
}

} // namespace
} // namespace Dino
