/*
 * Answers every login request at once with a fixed result, keeping a list of the calls received.
 * Callbacks run inside the call that takes them, before it returns, so a caller must have its own
 * state ready beforehand.
 */
#include "platform/services/SimulatedAccountLogins.h"

#include "platform/engine/Log.h"

namespace Engine {

void SimulatedFacebookLogin::Record(std::string call) {
    // Logged before the push, because the move leaves call with unspecified contents.
    Log::Debug("Facebook login stand-in: " + call);
    calls_.push_back(std::move(call));
}

void SimulatedFacebookLogin::Init(std::function<void(bool ready)> done) {
    Record("Init");
    if (done) done(true);
}

void SimulatedFacebookLogin::Login(std::function<void(bool loggedIn)> done) {
    Record("Login");
    if (done) done(false);
}

void SimulatedFacebookLogin::Logout() { Record("Logout"); }

void SimulatedFacebookLogin::LoadAvatar(const std::string& userId, int size,
                                        std::function<void(std::string bytes)> done) {
    Record("LoadAvatar " + userId + " " + std::to_string(size));
    if (done) done({});
}

bool SimulatedAppleSignin::IsSupported() const {
    calls_.emplace_back("IsSupported");
    return false;
}

std::string SimulatedAppleSignin::UserId() const {
    calls_.emplace_back("UserId");
    return {};
}

} // namespace Engine
