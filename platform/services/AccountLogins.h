#pragma once
// The outside account logins: a social network's login (IFacebookLogin) and the phone maker's
// sign-in (IAppleSignin). SimulatedAccountLogins.h stands in for both, inactive as in this
// build; real adapters replace them through Services. Callbacks run on the main thread,
// exactly once, possibly before the call returns. Main thread only.

#include <functional>
#include <string>

namespace Engine {

class IFacebookLogin {
public:
    virtual ~IFacebookLogin() = default;
    virtual void Init(std::function<void(bool ready)> done) = 0;
    virtual void Login(std::function<void(bool loggedIn)> done) = 0;
    virtual void Logout() = 0;
    virtual bool IsLoggedIn() const = 0;
    // The logged-in user's id; empty when logged out.
    virtual std::string UserId() const = 0;
    // The encoded avatar picture of `userId` at `size` pixels; empty bytes when there is none.
    virtual void LoadAvatar(const std::string& userId, int size, std::function<void(std::string bytes)> done) = 0;
};

class IAppleSignin {
public:
    virtual ~IAppleSignin() = default;
    virtual bool IsSupported() const = 0;
    // The signed-in user's id; empty when there is none.
    virtual std::string UserId() const = 0;
};

} // namespace Engine
