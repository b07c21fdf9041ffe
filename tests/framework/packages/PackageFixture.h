/*
 * Gives package tests a running scene and an HTTP server whose answers they choose, and measures
 * what a load leaves behind. A test sets an Answer by path, starts Load and pumps frames until the
 * shared Result has been called. Serve runs on the server's threads while the test goes on, so the
 * answers and the gate for paced bodies are shared under one mutex. SetUp starts the server before
 * List hands its address to the loader, and TearDown opens the gate before it stops the server.
 */
#pragma once
// A scene with the package loader, the toast manager and a layer controller (the shipped popup),
// a loopback content server whose answers each test sets by path, and a pump that runs short
// frames until something happens.

#include "framework/app/FrameworkAppTypes.h"
#include "framework/packages/FrameworkPackageTypes.h"
#include "framework/packages/ZuAssetBundleController.h"
#include "framework/packages/ZuPackageFormat.h"
#include "framework/services/ZuLanguage.h"
#include "framework/ui/LPopup.h"
#include "framework/ui/ZuNotifyController.h"
#include "framework/ui/ZuNotifyItem.h"
#include "framework/ui/ZuUiSound.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Settings.h"
#include "platform/net/HttpClient.h"
#include "platform/services/AppInfo.h"
#include "tests/framework/ui/LayerFixture.h"
#include "tests/framework/ui/NotifyFixture.h"
#include "tests/platform/net/LoopbackServer.h"

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ZuSdk::PackageTest {

// A load asks for the first path, and after a failure for the second. The "1.0" is the app version
// that SetUp sets, so the two must change together.
inline constexpr const char* kPrimary = "/1.0/android/demo_pack";
inline constexpr const char* kCommon = "/common/android/demo_pack";

// A real picture from the built assets (the game's coin).
inline std::string TinyPng() {
    // Read from disk once. If the file cannot be read the result is an empty string, not an error
    // at this point.
    static const std::string png =
        Engine::ReadFile(std::filesystem::path(DINO_TEST_ASSETS) / "Items" / "Coin.png").value_or("");
    return png;
}

// The caption is the part that varies: another text makes another version, and a long one makes a
// body worth sending in pieces.
inline std::string DemoPack(const std::string& caption = "v1") {
    return WritePackage({{"DemoCard", ZuPackageEntryType::Image, TinyPng()},
                         {"Caption", ZuPackageEntryType::Text, caption},
                         {"Info", ZuPackageEntryType::Json, R"({"level": 3})"}});
}

// What the server answers at one path.
struct Answer {
    // Body sends `body` with success, Status sends it with `status`, Reset breaks off in the
    // middle of the answer and Stall holds the request without answering.
    enum class Kind { Body, Status, Reset, Stall } kind = Kind::Body;
    std::string body;
    int status = 200;
    size_t pace = 0; // >0: the body goes in pieces of this size, each after the test's Release
};

class PackageFixture : public LayerTest::LayerFixture {
protected:
    void SetUp() override {
        LayerFixture::SetUp();
        RegisterFrameworkAppTypes();
        RegisterFrameworkPackageTypes();
        ResetFrameworkAppState();
        ZuLanguage::Reset();
        UiSound::SetPlayer([](const std::string&) {});
        Engine::AppInfo::SetVersion("1.0");
        toasts = NotifyTest::NotifyFixture::CreateManager();
        ASSERT_TRUE(toasts);
        // The pattern matches any path, so each GET ends up in Serve and the test decides by path
        // what it gets.
        server.server.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); });
        ASSERT_TRUE(server.Start());
        packs = Engine::GameObject::Create("Packages")->AddComponent<ZuAssetBundleController>();
        Frames(1);
        List(1);
    }
    void TearDown() override {
        // A paced answer may still be waiting at the gate; these permits wake it, so stopping the
        // server need not wait out its ten seconds.
        OpenPace(1 << 20);
        server.Stop();
        UiSound::SetPlayer(nullptr);
        ResetFrameworkAppState();
        LayerFixture::TearDown();
    }

    // The package list with demo_pack at `version`, and any further items as given.
    void List(int version, const std::string& more = "") {
        // `more` is pasted into the array right after demo_pack, so it has to begin with a comma.
        packs->Init(R"({"link": ")" + server.Url() + R"(", "assets": [{"name": "demo_pack", "android": )" +
                    std::to_string(version) + R"(, "ios": 0, "window": 0, "webgl": 0})" + more + "]}");
    }

    void SetAnswer(const std::string& path, Answer answer) {
        // A request already being served has its own copy of the old answer, so the change counts
        // from the next request on.
        std::lock_guard lock(mutex_);
        answers_[path] = std::move(answer);
    }
    int Hits(const std::string& path) {
        const auto hits = server.Hits();
        return static_cast<int>(std::count(hits.begin(), hits.end(), path));
    }

    struct Result {
        int calls = 0;
        std::string name;
        std::shared_ptr<const Engine::Sprite> card;
    };
    // Starts a load of DemoCard whose callbacks count into the returned record.
    std::shared_ptr<Result> Load(const std::string& package = "demo_pack", bool isCache = false,
                                 ZuProgressBar* bar = nullptr) {
        // The callback shares ownership of the record, so a late or second call still writes to
        // live memory and shows in `calls`.
        auto result = std::make_shared<Result>();
        packs->LoadAsset<Engine::Sprite>(
            package, "DemoCard", bar,
            [result](const std::string& name, std::shared_ptr<const Engine::Sprite> card) {
                ++result->calls;
                result->name = name;
                result->card = std::move(card);
            },
            isCache);
        return result;
    }

    // Short frames (so that waiting costs little of the 30 s no-data limit) until `done`, or 8 s.
    bool Pump(const std::function<bool()>& done, float dt = 0.01f) {
        // The limit counts real time while frames move the engine's clock by `dt`: 30 s of engine
        // time take 3000 passes at 0.01 s but 600 at 0.05 s.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (!done() && std::chrono::steady_clock::now() < until) {
            runtime().Frame(dt);
            // The answer comes from other threads in real time, so the loop gives them a moment to
            // run.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more after the loop, so `done` must be free to be called repeatedly.
        return done();
    }
    // A while of frames in which nothing is expected to happen (5 s of frame time).
    void Idle() {
        for (int i = 0; i < 100; ++i) {
            runtime().Frame(0.05f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    bool Settle(const std::shared_ptr<Result>& r) {
        const bool called = Pump([&] { return r->calls > 0; });
        // Gives a popup or a second callback following the first the frames to appear.
        Frames(3);
        return called;
    }

    LPopup* Popup() const { return controller->GetLayer<LPopup>(); }
    int Popups() const {
        int n = 0;
        for (const auto& ref : controller->LayersAt(ZuLayer::Position::Bootom))
            if (ref && dynamic_cast<const LPopup*>(ref.Get())) ++n;
        return n;
    }
    std::string ToastShown() const {
        for (const auto& view : toasts->notis)
            if (view && view->gameObject()->activeSelf()) return view->currentItem.content;
        return "";
    }
    size_t CacheFiles() const {
        const auto folder = dataDir() / "PackageCache";
        // The folder need not exist before something is stored, and iterating a missing directory
        // throws.
        if (!std::filesystem::exists(folder)) return 0;
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
    }

    void OpenPace(int pieces) {
        std::lock_guard lock(mutex_);
        // Each permit lets one piece of a paced body go, whichever request takes it first.
        gate_ += pieces;
        cv_.notify_all();
    }

    void ClosePace() {
        std::lock_guard lock(mutex_);
        // Takes back permits that were not used, so the next paced body waits at its first piece
        // again.
        gate_ = 0;
    }

    NetTest::LoopbackServer server;
    ZuAssetBundleController* packs = nullptr;
    ZuNotifyController* toasts = nullptr;

private:
    void Serve(const httplib::Request& req, httplib::Response& res) {
        server.Record(req);
        Answer a;
        {
            std::lock_guard lock(mutex_);
            auto it = answers_.find(req.path);
            if (it == answers_.end()) {
                // A path without an answer fails, so a test that sets only the first folder has a
                // failing common one.
                res.status = 404;
                return;
            }
            // Copied so that the lock is free again before anything is sent.
            a = it->second;
        }
        switch (a.kind) {
            case Answer::Kind::Body: break;
            case Answer::Kind::Status:
                res.status = a.status;
                res.set_content(a.body, "text/plain");
                return;
            case Answer::Kind::Reset:
                // Announces 1000 bytes but refuses to deliver the first, so the client sees the
                // transfer break off.
                res.set_content_provider(1000, "application/octet-stream",
                                         [](size_t, size_t, httplib::DataSink&) { return false; });
                return;
            case Answer::Kind::Stall: server.Hold(); return;
        }
        if (a.pace == 0) {
            res.set_content(a.body, "application/octet-stream");
            return;
        }
        // The provider runs after Serve has returned, so it holds its own copy of the answer. It
        // is called again with a growing offset until the whole body is out.
        res.set_content_provider(a.body.size(), "application/octet-stream",
                                 [this, a](size_t offset, size_t, httplib::DataSink& sink) {
                                     std::unique_lock lock(mutex_);
                                     // After ten seconds the piece goes out even without a permit,
                                     // so a closed gate cannot hold a server thread for good.
                                     cv_.wait_for(lock, std::chrono::seconds(10), [this] { return gate_ > 0; });
                                     if (gate_ > 0) --gate_;
                                     // Sending may block, and the test must be able to take the
                                     // lock meanwhile.
                                     lock.unlock();
                                     // The last piece is what remains: 150 bytes at a pace of 64
                                     // go as 64, 64 and 22.
                                     const size_t n = std::min(a.pace, a.body.size() - offset);
                                     return sink.write(a.body.data() + offset, n);
                                 });
    }

    std::mutex mutex_;
    std::condition_variable cv_;
    int gate_ = 0;
    std::map<std::string, Answer> answers_;
};

} // namespace ZuSdk::PackageTest
