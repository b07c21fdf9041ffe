/*
 * Connects a panel of buttons to the framework's web and device services and writes each outcome
 * to a text line. Start wires the buttons; most services are then found or made at the click
 * through Service. Answers that arrive later come back through callbacks that test their reference
 * to the panel before touching it. Two things are polled in Update instead: the last notification
 * response and the count of simulated buzzes.
 */
#include "apps/dino/demo/UILDemoServicesDevices.h"

#include "apps/dino/demo/DemoServer.h"
#include "apps/dino/demo/DemoUi.h"
#include "framework/app/ZuAnalytics.h"
#include "framework/app/ZuNetworkManager.h"
#include "framework/app/ZuWebServiceController.h"
#include "framework/services/ZuAppleSigninManager.h"
#include "framework/services/ZuFacebookManager.h"
#include "framework/services/ZuGalleryController.h"
#include "framework/services/ZuScreenShotController.h"
#include "framework/services/ZuSystemNotifyManager.h"
#include "framework/services/ZuVibrationManager.h"
#include "framework/ui/ZuLayerController.h"
#include "platform/engine/GameObject.h"
#include "platform/net/Http.h"
#include "platform/render/Camera.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedVibration.h"

namespace Dino {
namespace {

using ZuSdk::WebService::ZuWebServiceController;
using ZuSdk::WebService::ZuWebServiceStatus;

constexpr const char* kNoServer = "Needs --demo-server";

// The scene's instance of a service, made on its own object when there is none
// yet.
template <class T>
T* Service(const char* name) {
    // An instance that is already there wins, so repeated presses work on the same service; `name`
    // matters only when a new object is made.
    if (T* found = Engine::FindObjectOfType<T>()) return found;
    return Engine::GameObject::Create(name)->AddComponent<T>();
}

const char* StatusName(int status) {
    switch (static_cast<ZuWebServiceStatus>(status)) {
        case ZuWebServiceStatus::OK: return "OK";
        case ZuWebServiceStatus::ERROR: return "ERROR";
        case ZuWebServiceStatus::AUTHORIZATION_EXCEPTION: return "AUTHORIZATION_EXCEPTION";
        case ZuWebServiceStatus::SERVER_EXCEPTION: return "SERVER_EXCEPTION";
        case ZuWebServiceStatus::INTERNET_ERROR: return "INTERNET_ERROR";
    }
    // The status arrives as a plain int, so a number outside the enum can get here.
    return "?";
}

} // namespace

void UILDemoServicesDevices::Show(const std::string& text) {
    if (txtResult) txtResult->SetText(text);
}

void UILDemoServicesDevices::Start() {
    Engine::Ref<UILDemoServicesDevices> self(this);
    // Joins a button to a member function without arguments: click sound first, then the action if
    // the panel still exists. A null button is skipped, so a layout may leave any of them out. The
    // two web buttons are wired by hand because SendWeb needs a code.
    auto wire = [self](const Engine::Ref<Engine::Button>& button, void (UILDemoServicesDevices::*action)()) {
        if (!button) return;
        button->onClick.AddListener([self, action] {
            PlayDemoClick();
            if (UILDemoServicesDevices* s = self.Get()) (s->*action)();
        });
    };
    if (btWebError)
        btWebError->onClick.AddListener([self] {
            PlayDemoClick();
            if (self) self->SendWeb("demo_error");
        });
    if (btWebDown)
        btWebDown->onClick.AddListener([self] {
            PlayDemoClick();
            if (self) self->SendWeb("demo_down");
        });
    wire(btProbe, &UILDemoServicesDevices::Probe);
    wire(btNotify, &UILDemoServicesDevices::Notify);
    wire(btVibrate, &UILDemoServicesDevices::Vibrate);
    wire(btScreenshot, &UILDemoServicesDevices::Screenshot);
    wire(btGallery, &UILDemoServicesDevices::Gallery);
    wire(btFacebook, &UILDemoServicesDevices::Facebook);
    wire(btApple, &UILDemoServicesDevices::Apple);
    wire(btCollector, &UILDemoServicesDevices::Collector);
    Service<ZuSdk::ZuSystemNotifyManager>("ZuSystemNotifyManager");
    // The response present at start is the baseline, so Update announces only one that differs
    // from it.
    shownResponse_ = ZuSdk::ZuSystemNotifyManager::Instance()
                         ? ZuSdk::ZuSystemNotifyManager::Instance()->GetLastRespondedData()
                         : std::nullopt;
    if (txtProbe) txtProbe->SetText("Internet: not checked");
}

void UILDemoServicesDevices::Update() {
    if (ZuSdk::ZuSystemNotifyManager* notify = ZuSdk::ZuSystemNotifyManager::Instance()) {
        std::optional<std::string> data = notify->GetLastRespondedData();
        // A response that goes away is remembered too, without a message. The same data is
        // therefore shown again if it returns after a gap, but not while it merely stays.
        if (data != shownResponse_) {
            shownResponse_ = data;
            if (data) Show("Opened by: " + *data);
        }
    }
    if (vibrating_)
        if (Engine::SimulatedVibration* motor = Engine::Services::SimulatedVibrationService()) {
            const size_t buzzes = motor->times().size();
            ZuSdk::ZuVibrationManager* vib = ZuSdk::ZuVibrationManager::Instance();
            // Writes only when the count moved or the motor stopped. Going from 2 to 3 while
            // running gives "Buzzes: 3…"; stopping at 4 gives "Buzzes: 4, done" and clears
            // vibrating_, which ends the polling.
            if (buzzes != buzzesShown_ || !(vib && vib->IsVibrating())) {
                buzzesShown_ = buzzes;
                vibrating_ = vib && vib->IsVibrating();
                Show("Buzzes: " + std::to_string(buzzes) + (vibrating_ ? "…" : ", done"));
            }
        }
}

// Sends the request `code`, fetching the API list first if the controller has none. The result is
// not handled here: it reaches the text line through the listener added on the first call.
void UILDemoServicesDevices::SendWeb(const std::string& code) {
    DemoServer* server = DemoServer::Current();
    if (!server) {
        Show(kNoServer);
        return;
    }
    ZuWebServiceController* web = Service<ZuWebServiceController>("ZuWebServiceController");
    // Added once per panel; a listener for each press would write every answer several times.
    if (!listening_) {
        listening_ = true;
        Engine::Ref<UILDemoServicesDevices> self(this);
        web->AddListener([self](const std::string& c, int status, const std::string& data, const std::string&) {
            if (!self) return;
            self->Show(status == static_cast<int>(ZuWebServiceStatus::OK) ? c + ": " + data
                                                                          : c + ": " + StatusName(status));
        });
    }
    // Raised before the two paths part, so it covers the list download as well as the request
    // itself.
    if (ZuSdk::ZuLayerController* layers = ZuSdk::ZuLayerController::Instance()) layers->ShowLoading();
    Show(code + ": sending…");
    if (!web->apiLists.empty()) {
        web->SendGetRequest(code, "", true);
        return;
    }
    // The API list first, as a game fetches it at start.
    Engine::Ref<UILDemoServicesDevices> self(this);
    // The download ends after this method has returned, so the callback holds references to the
    // controller and the panel and gives up if either is gone.
    Engine::Ref<ZuWebServiceController> webRef(web);
    Engine::Http::Get(server->Url("/api/list.json"), 16, [self, webRef, code](const Engine::HttpResponse& r) {
        ZuWebServiceController* w = webRef.Get();
        if (!self || !w) return;
        // A failed download and a list that does not load are both reported under the code of the
        // pressed button.
        if (!r.ok() || !w->LoadApiList(r.body)) {
            w->HandleNetworkError(code);
            return;
        }
        w->SendGetRequest(code, "", true);
    });
}

void UILDemoServicesDevices::Probe() {
    auto* net = ZuSdk::ZuNetworkManager::Instance();
    if (!net) net = Service<ZuSdk::ZuNetworkManager>("ZuNetworkManager");
    // Rebuilt on every press, so the addresses follow the server running now; without one the
    // check runs on an empty list.
    net->websitesToPing.clear();
    if (DemoServer* server = DemoServer::Current())
        net->websitesToPing = {server->Url("/probe/a"), server->Url("/probe/b")};
    if (txtProbe) txtProbe->SetText("Internet: checking…");
    Engine::Ref<UILDemoServicesDevices> self(this);
    net->CheckConnection([self](ZuSdk::ConnectionResult r) {
        if (self && self->txtProbe) self->txtProbe->SetText(std::string("Internet: ") + ZuSdk::ToString(r));
    });
}

void UILDemoServicesDevices::Notify() {
    ZuSdk::ZuSystemNotifyManager* notify = Service<ZuSdk::ZuSystemNotifyManager>("ZuSystemNotifyManager");
    // The same constant sets the delay and the text below, so the two agree. The response to a tap
    // is picked up by Update.
    notify->CreateNotification(0, "Your gift is ready", "", "Come back for 500 gold", "demo_gift", kNotifySeconds);
    Show("Notification in " + std::to_string(static_cast<int>(kNotifySeconds)) + " s");
}

void UILDemoServicesDevices::Vibrate() {
    // Cleared before the start, so the count covers this press alone and keeps a buzz made at
    // once.
    if (Engine::SimulatedVibration* motor = Engine::Services::SimulatedVibrationService()) motor->Clear();
    Service<ZuSdk::ZuVibrationManager>("ZuVibrationManager")->StartVibrate(1, 0, 0.3f);
    // The largest size_t, which no real count reaches: the Update call below then sees a change
    // and writes a line immediately, even at 0 buzzes.
    buzzesShown_ = static_cast<size_t>(-1);
    vibrating_ = true;
    Update();
}

void UILDemoServicesDevices::Screenshot() {
    ZuSdk::ZuScreenShotController* shots = Service<ZuSdk::ZuScreenShotController>("ZuScreenShotController");
    const Engine::Camera* cam = Engine::Camera::main();
    ZuSdk::ZuTexture picture = shots->TakePicture(cam);
    // Must come before the size is read below.
    if (!picture) {
        Show("Shot: no camera");
        return;
    }
    // Integer division of both sides: 1080x1920 becomes 270x480, a sixteenth of the pixels.
    ZuSdk::ZuTexture thumb =
        ZuSdk::ZuScreenShotController::ScaleTexture(picture, picture->width() / 4, picture->height() / 4);
    if (imgShot && thumb) {
        imgShot->sprite = Engine::SpriteRef(ZuSdk::ZuCommon::ConvertTexture2DSprite(thumb, "Screenshot"));
        imgShot->color = Engine::Color{1, 1, 1, 1};
    }
    Show("Shot " + std::to_string(picture->width()) + "x" + std::to_string(picture->height()) + ", " +
         (thumb ? std::to_string(thumb->width()) + "x" + std::to_string(thumb->height()) : std::string("no copy")));
}

// Runs in two waits, download and then save. The picture appears after the first, the final text
// only once the save has answered.
void UILDemoServicesDevices::Gallery() {
    DemoServer* server = DemoServer::Current();
    if (!server) {
        Show(kNoServer);
        return;
    }
    ZuSdk::ZuGalleryController* gallery = Service<ZuSdk::ZuGalleryController>("ZuGalleryController");
    // A folder name that is already set is kept.
    if (gallery->folderName.empty()) gallery->folderName = "Dino Arena";
    Show("Gallery: loading…");
    Engine::Ref<UILDemoServicesDevices> self(this);
    Engine::Ref<ZuSdk::ZuGalleryController> galleryRef(gallery);
    gallery->IEWaitToGetImage(server->Url("/images/demo.png"), [self, galleryRef](bool ok, ZuSdk::ZuTexture tex) {
        UILDemoServicesDevices* s = self.Get();
        if (!s) return;
        if (!ok) {
            s->Show("Gallery: no picture");
            return;
        }
        if (s->imgShot) {
            s->imgShot->sprite = Engine::SpriteRef(ZuSdk::ZuCommon::ConvertTexture2DSprite(tex, "Downloaded"));
            s->imgShot->color = Engine::Color{1, 1, 1, 1};
        }
        // Made into text now, so the save callback needs only the string and not the texture.
        const std::string size = std::to_string(tex->width()) + "x" + std::to_string(tex->height());
        if (ZuSdk::ZuGalleryController* g = galleryRef.Get())
            g->SaveImageToGallery(tex, "demo", "png", [self, size](bool saved) {
                if (self) self->Show("Got " + size + (saved ? ", saved" : ", no gallery"));
            });
    });
}

void UILDemoServicesDevices::Facebook() {
    ZuSdk::ZuFacebookManager* fb = Service<ZuSdk::ZuFacebookManager>("ZuFacebookManager");
    if (!fb->isInitialized) {
        fb->InitFacebook();
        Engine::Ref<UILDemoServicesDevices> self(this);
        // Listens before FBlogin is called, so an answer given during that call is heard too.
        // Actions other than Login leave the text alone.
        fb->OnFacebookResult.AddListener([self](ZuSdk::FacebookAction action, bool ok) {
            if (self && action == ZuSdk::FacebookAction::Login)
                self->Show(std::string("Facebook: ") + (ok ? "logged in" : "no login here"));
        });
    }
    fb->FBlogin();
}

void UILDemoServicesDevices::Apple() {
    const ZuSdk::ZuAppleSigninManager* apple = Service<ZuSdk::ZuAppleSigninManager>("ZuAppleSigninManager");
    const std::string user = apple->GetUserID();
    // The user ID is added only when there is one: with "u1" the line reads "Apple: supported,
    // u1".
    Show(std::string("Apple: ") + (apple->IsSupportPlatform() ? "supported" : "not supported") +
         (user.empty() ? "" : ", " + user));
}

void UILDemoServicesDevices::Collector() {
    DemoServer* server = DemoServer::Current();
    if (!server) {
        Show(kNoServer);
        return;
    }
    ZuSdk::ZuAnalytics* collector = Service<ZuSdk::ZuAnalytics>("ZuAnalytics");
    collector->urlLog = server->Url("/game-logs");
    // Raised before the event is built, so the first post carries count 1 and the text names the
    // same number. The text does not wait for the server's answer.
    ++collectorPosts_;
    collector->Log("demo_button",
                   {std::string("button"), std::string("collector"), std::string("count"), int32_t{collectorPosts_}});
    Show("Collector: event " + std::to_string(collectorPosts_) + " sent");
}

} // namespace Dino
