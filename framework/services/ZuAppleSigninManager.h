#pragma once
// ZuAppleSigninManager: the phone maker's sign-in, through Engine::Services::AppleSignin().
// Not supported on this build's platforms: IsSupportPlatform() is false and there is no user.

#include "platform/engine/Component.h"

#include <string>

namespace ZuSdk {

class ZuAppleSigninManager : public Engine::Behaviour {
public:
    template <class B>
    static void Reflect(B&) {}

    bool IsSupportPlatform() const;
    // Empty when nobody is signed in.
    std::string GetUserID() const;
};

} // namespace ZuSdk
