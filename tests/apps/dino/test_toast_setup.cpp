// The game's toast manager: installed at start-up, the disk-full message as an Error toast,
// and the toasts in the "layers" dump section.

#include "apps/dino/GameSetup.h"
#include "apps/dino/automation/Command.h"
#include "apps/dino/automation/LayerCommands.h"
#include "apps/dino/automation/StateDump.h"
#include "framework/services/FileHelper.h"
#include "framework/services/ZuLanguage.h"
#include "framework/ui/ZuNotifyController.h"
#include "platform/engine/Log.h"
#include "support/EngineFixture.h"

using namespace Dino;

class ToastSetupTest : public EngineTest::EngineFixture {
protected:
    // Types are registered before the runtime is set up. The language is fixed to English because
    // the tests compare the translated message.
    void SetUp() override {
        RegisterAllTypes();
        EngineFixture::SetUp();
        ZuSdk::ZuLanguage::Reset();
        ZuSdk::ZuLanguage::SetCurrentLanguage("English");
    }
    // The notify handler and the language are static and would outlive the test, so both are reset
    // before the runtime goes down.
    void TearDown() override {
        ZuSdk::FileHelper::SetNotifyHandler({});
        ZuSdk::ZuLanguage::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(ToastSetupTest, DiskFullBecomesAnErrorToastListedInTheDump) {
    InstallToastManager();
    ZuSdk::ZuNotifyController* toasts = ZuSdk::ZuNotifyController::Instance();
    ASSERT_NE(toasts, nullptr);
    InstallToastManager(); // again: still one manager
    // Lets a frame pass, so that a second manager would have had its chance to take over the
    // instance.
    Frames(1);
    EXPECT_EQ(ZuSdk::ZuNotifyController::Instance(), toasts);

    // The text passed in does not reach the player: the toast shows the fixed, translated message
    // instead.
    ZuSdk::FileHelper::ShowErrorDiskFull("write failed: Disk full");
    const auto shown = toasts->VisibleNotis();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->currentItem.type, ZuSdk::TypeNotify::Error);
    EXPECT_EQ(shown[0]->txtNoti->text, "Disk full. Please check!");

    CommandRegistry registry;
    StateDump dump;
    AddLayerCommands(registry, dump);
    const nlohmann::ordered_json listed = dump.Build()["layers"]["toasts"];
    // An exact text comparison works because ordered_json keeps members in the order they were
    // added.
    EXPECT_EQ(listed.dump(), R"([{"text":"Disk full. Please check!","content":"Disk full. Please check!",)"
                             R"("type":"Error","leaving":false,"queued":[]}])");
}

TEST_F(ToastSetupTest, WithoutAManagerTheMessageGoesToTheLog) {
    InstallToastManager();
    // Removes the manager but leaves the handler that was installed with it, so the message takes
    // the path for a missing manager.
    Engine::Destroy(ZuSdk::ZuNotifyController::Instance()->gameObject());
    Frames(1);
    Engine::LogCapture log;
    ZuSdk::FileHelper::ShowErrorDiskFull("disk full");
    EXPECT_TRUE(log.Contains("Disk full. Please check!"));
}
