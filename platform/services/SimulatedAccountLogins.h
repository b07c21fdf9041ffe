#pragma once
// Stand-ins for the account logins of AccountLogins.h: ready but never logged in, no avatars,
// sign-in not supported. Every call is recorded by name ("Init", "Login", …) and logged, so
// tests and the automation dump can see what the game asked for.

#include "platform/services/AccountLogins.h"

#include <vector>

namespace Engine {

class SimulatedFacebookLogin final : public IFacebookLogin {
public:
    void Init(std::function<void(bool ready)> done) override;
    void Login(std::function<void(bool loggedIn)> done) override;
    void Logout() override;
    bool IsLoggedIn() const override { return false; }
    std::string UserId() const override { return {}; }
    void LoadAvatar(const std::string& userId, int size, std::function<void(std::string bytes)> done) override;
    const std::vector<std::string>& calls() const { return calls_; }

private:
    void Record(std::string call);
    std::vector<std::string> calls_;
};

class SimulatedAppleSignin final : public IAppleSignin {
public:
    bool IsSupported() const override;
    std::string UserId() const override;
    const std::vector<std::string>& calls() const { return calls_; }

private:
    mutable std::vector<std::string> calls_;
};

} // namespace Engine
