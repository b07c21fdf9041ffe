/*
 * Connects the game to the platform's login service, which is looked up anew for each operation
 * and may be absent. Login and logout results reach listeners through OnFacebookResult, while
 * avatars go to the caller's own callback. Service answers that touch this object go through a
 * Ref, because the object may be destroyed before they arrive.
 */
#include "framework/services/ZuFacebookManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Ref.h"
#include "platform/services/Services.h"

namespace ZuSdk {

void ZuFacebookManager::Awake() {
    // Only an instance that registers successfully is kept across scenes, and the call is made on
    // the topmost object of its hierarchy rather than on its own.
    if (RegisterInstance()) Engine::DontDestroyOnLoad(transform()->root()->gameObject());
}

void ZuFacebookManager::OnDestroy() { UnregisterInstance(); }

void ZuFacebookManager::InitFacebook() {
    // Records the attempt, even without a service; ready_ changes only when the service answers.
    isInitialized = true;
    auto service = Engine::Services::FacebookLogin();
    if (!service) return;
    Engine::Ref<ZuFacebookManager> self(this);
    service->Init([self](bool ready) {
        if (ZuFacebookManager* s = self.Get()) s->ready_ = ready;
    });
}

void ZuFacebookManager::FBlogin() {
    auto service = Engine::Services::FacebookLogin();
    if (!service) {
        // Without a service the event fires before FBlogin returns, so listeners must be attached
        // beforehand.
        OnFacebookResult.Invoke(FacebookAction::Login, false);
        return;
    }
    Engine::Ref<ZuFacebookManager> self(this);
    service->Login([self](bool loggedIn) {
        if (ZuFacebookManager* s = self.Get()) s->OnFacebookResult.Invoke(FacebookAction::Login, loggedIn);
    });
}

void ZuFacebookManager::FBlogout() {
    if (auto service = Engine::Services::FacebookLogin()) service->Logout();
    accessToken.clear();
    fbPlayer = {};
    myFriends.clear();
    // Raised last, so listeners already see the token, player and friends cleared.
    OnFacebookResult.Invoke(FacebookAction::Logout, true);
}

void ZuFacebookManager::LoadFriendImgFromID(const std::string& userID, int size,
                                            std::function<void(ZuTexture)> callback) {
    if (!callback) return;
    auto service = Engine::Services::FacebookLogin();
    if (!service) {
        callback(nullptr);
        return;
    }
    // Captures the callback but not this object, so the picture is delivered even if the manager
    // is gone; the callback must guard its own owner.
    service->LoadAvatar(userID, size, [callback](std::string bytes) {
        callback(bytes.empty() ? nullptr : ZuTexture(Engine::Bitmap::Decode(bytes)));
    });
}

std::string ZuFacebookManager::GetUserId() const {
    auto service = Engine::Services::FacebookLogin();
    return service ? service->UserId() : std::string();
}

bool ZuFacebookManager::IsLoggedIn() const {
    auto service = Engine::Services::FacebookLogin();
    return service && service->IsLoggedIn();
}

} // namespace ZuSdk
