#pragma once
// An engine fixture with the SDK's statics at their process-start values before and after.

#include "sdk/SdkSetup.h"
#include "support/EngineFixture.h"

namespace SdkTest {

class SdkFixture : public EngineTest::EngineFixture {
public:
    void SetUp() override {
        Kelvo::ResetSdkState();
        EngineFixture::SetUp();
    }
    void TearDown() override {
        Kelvo::ResetSdkState();
        EngineFixture::TearDown();
    }
};

} // namespace SdkTest
