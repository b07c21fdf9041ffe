#pragma once
// An engine fixture with the SDK's configuration records at their defaults before and after;
// the rest of the SDK's state belongs to the runtime.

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
