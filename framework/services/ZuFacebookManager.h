#pragma once
// ZuFacebookManager: the social network's login, through Engine::Services::FacebookLogin().
// Inactive in this build: the stand-in never logs in, so FBlogin reports
// OnFacebookResult(Login, false), FBlogout OnFacebookResult(Logout, true), avatars arrive as
// nullptr and the player record stays empty.
//
// Single instance surviving scene loads: a second one destroys its own object when it wakes.

#include "framework/services/ZuCommon.h"
#include "platform/engine/Component.h"
#include "platform/engine/ServiceInstance.h"
#include "platform/ui/UiEvent.h"

#include <functional>
#include <string>
#include <vector>

namespace ZuSdk {

enum class FacebookAction { Init = 0, Login = 1, Logout = 2, GetMyData = 3, GetAvatar = 4, GetFriend = 5 };

struct FBPlayer {
    std::string id;
    std::string name;
    std::string first_name;
    std::string last_name;
    std::string gender;
    std::string birthday;
    int age_range_min = 0;
    int age_range_max = 0;
    ZuTexture avatar;
};

class ZuFacebookManager : public Engine::Behaviour, public Engine::ServiceInstance<ZuFacebookManager> {
public:
    std::string accessToken;
    FBPlayer fbPlayer;
    std::vector<FBPlayer> myFriends;
    bool isInitialized = false; // InitFacebook has run
    Engine::UiEvent<FacebookAction, bool> OnFacebookResult;

    template <class B>
    static void Reflect(B&) {}

    void InitFacebook();
    void FBlogin();
    void FBlogout();
    // `callback` gets the picture, or nullptr; always exactly once.
    void LoadFriendImgFromID(const std::string& userID, int size, std::function<void(ZuTexture)> callback);
    FBPlayer GetFBPlayer() const { return fbPlayer; }
    std::string GetUserId() const;
    bool IsLoggedIn() const;
    // Whether the login service answered ready to InitFacebook.
    bool IsInitialized() const { return ready_; }

    void Awake() override;
    void OnDestroy() override;

private:
    bool ready_ = false;
};

} // namespace ZuSdk
