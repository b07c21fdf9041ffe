/*
 * Asks the platform's sign-in service afresh on each call and keeps nothing, so an absent service
 * reads as unsupported with no user.
 */
#include "framework/services/ZuAppleSigninManager.h"

#include "platform/services/Services.h"

namespace ZuSdk {

bool ZuAppleSigninManager::IsSupportPlatform() const {
    auto service = Engine::Services::AppleSignin();
    return service && service->IsSupported();
}

std::string ZuAppleSigninManager::GetUserID() const {
    auto service = Engine::Services::AppleSignin();
    return service ? service->UserId() : std::string();
}

} // namespace ZuSdk
