/*
 * Checks the JSON that analytics events turn into and that a logged event reaches the collector
 * over HTTP. The first test calls the body builder directly with a table of sources and
 * parameters. The second drives the whole path: a configuration logs an event, frames are stepped
 * while the request travels, and a loopback server records what arrives.
 */
#include "tests/framework/app/ConfigFixture.h"
#include "tests/platform/net/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace ZuSdk::AppTest {
namespace {

TEST(CollectorBody, KeysInOrderNumbersStayNumbers) {
    // The values land in the body as v, g, fl, m and d, in that order.
    const ZuAnalyticsSource device{"1.4", "dino", "android-store", "Pixel 7", "abc"};
    const struct {
        ZuAnalyticsSource source;
        ZuKeyValues parameters;
        const char* body;
    } cases[] = {
        {device,
         {std::string("level"), int32_t{3}, std::string("gold"), 2.5, std::string("won"), true, std::string("name"),
          std::string("rex")},
         R"({"v":"1.4","g":"dino","fl":"android-store","m":"Pixel 7","d":"abc","e":"ev","act":{"level":3,"gold":2.5,"won":true,"name":"rex"}})"},
        {device, {}, R"({"v":"1.4","g":"dino","fl":"android-store","m":"Pixel 7","d":"abc","e":"ev"})"},
        // An odd number of elements, or a key given twice, sends no "act".
        {device,
         {std::string("level"), int32_t{3}, std::string("lonely")},
         R"({"v":"1.4","g":"dino","fl":"android-store","m":"Pixel 7","d":"abc","e":"ev"})"},
        {device,
         {std::string("k"), int32_t{1}, std::string("k"), int32_t{2}},
         R"({"v":"1.4","g":"dino","fl":"android-store","m":"Pixel 7","d":"abc","e":"ev"})"},
        // A key that is not text is written as its text form.
        {device,
         {int32_t{7}, std::string("seven")},
         R"({"v":"1.4","g":"dino","fl":"android-store","m":"Pixel 7","d":"abc","e":"ev","act":{"7":"seven"}})"},
        // Unknown model and id are left out.
        {{"1.4", "dino", "android-website", "n/a", "n/a"},
         {},
         R"({"v":"1.4","g":"dino","fl":"android-website","e":"ev"})"},
        {{"1.4", "dino", "android-store", "System Product Name (System manufacturer)", "abc"},
         {},
         R"({"v":"1.4","g":"dino","fl":"android-store","d":"abc","e":"ev"})"},
    };
    // Compares the dumped text rather than parsed JSON, so key order and number form count too: 3
    // must stay 3, not "3" or 3.0.
    for (const auto& c : cases) EXPECT_EQ(ZuAnalytics::Body(c.source, "ev", c.parameters).dump(), c.body);
}

class CollectorTest : public ConfigFixture {};

TEST_F(CollectorTest, EventsArePostedToTheCollector) {
    NetTest::LoopbackServer server;
    // The handler runs on a server thread while the test thread polls the list, so both sides take
    // this lock.
    std::mutex m;
    std::vector<std::string> bodies;
    std::string contentType;
    server.server.Post("/game-logs", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(m);
        bodies.push_back(req.body);
        contentType = req.get_header_value("Content-Type");
        res.set_content("{}", "application/json");
    });
    ASSERT_TRUE(server.Start());
    Engine::DeviceFacts facts = Engine::DeviceInfo::Get();
    // An unknown model leaves "m" out of the expected body, while the id set next stays in as "d".
    facts.model = "n/a";
    facts.deviceId = "dev-1";
    Engine::DeviceInfo::Set(facts);
    ZuGameConfig* config = MakeConfig();
    config->gameName = "dino";
    // The address is known only once the server has started, and it must be set before Log() for
    // the event to go there.
    config->zuAnalystics->urlLog = server.Url("/game-logs");
    config->zuAnalystics->Log("log_play", {std::string("level"), int32_t{4}});

    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    auto count = [&] {
        std::lock_guard lock(m);
        return bodies.size();
    };
    // Frames are stepped while waiting so the engine side keeps running, and the short sleep gives
    // the network threads time. The 5 s limit turns a lost event into a failed size check instead
    // of a hang.
    while (count() == 0 && std::chrono::steady_clock::now() < until) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A few more frames give an event sent twice the chance to show up before the count is
    // checked.
    Frames(3);
    // Stopped before the recorded values are read, because the checks below read them without the
    // lock.
    server.Stop();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0], R"({"v":"1.4","g":"dino","fl":"android-store","d":"dev-1","e":"log_play","act":{"level":4}})");
    EXPECT_EQ(contentType, "application/json");
}

} // namespace
} // namespace ZuSdk::AppTest
