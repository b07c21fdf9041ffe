#pragma once
// A runtime per test (EngineFixture) with the game-data types registered, the local clock in
// UTC (so day boundaries are known), the device language fixed to Vietnamese, and helpers to
// start and stop a save store.

#include "framework/services/FileHelper.h"
#include "framework/services/ZuSystemLanguage.h"
#include "game/data/DatabaseController.h"
#include "game/data/GameDataTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WallClock.h"
#include "tests/platform/engine/test_atomic_file_support.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UtcTime.h"

#include <cstdlib>
#include <ctime>

namespace DinoTest {

using TestSupport::UtcMs;

class DataFixture : public EngineTest::EngineFixture {
public:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        ZuSdk::ZuSystemLanguage::SetSource([] { return std::optional(ZuSdk::SystemLanguage::Vietnamese); });
        Dino::RegisterGameDataTypes();
        EngineFixture::SetUp();
        Engine::WallClock::Pin(UtcMs(2024, 3, 15, 12));
    }
    void TearDown() override {
        EngineFixture::TearDown();
        ZuSdk::ZuSystemLanguage::SetSource({});
        ZuSdk::FileHelper::SetNotifyHandler({});
    }

    // A store on a new object, started (the save file loaded).
    Dino::DatabaseController* StartStore() {
        auto* go = Engine::GameObject::Create("DatabaseController");
        store_ = go->AddComponent<Dino::DatabaseController>();
        Frames(1);
        return store_.Get();
    }
    // Destroys the store (it saves on the way out and drops the record).
    void StopStore() {
        if (auto* s = store_.Get()) Engine::Destroy(s->gameObject());
        Frames(1);
    }

    std::filesystem::path UserFile() const { return dataDir() / "user.dino"; }
    std::string ReadUserFile() const { return Engine::FileTest::ReadRaw(UserFile()); }
    void WriteUserFile(std::string_view text) const { Engine::FileTest::WriteRaw(UserFile(), text); }

    Engine::Ref<Dino::DatabaseController> store_;
};

} // namespace DinoTest
