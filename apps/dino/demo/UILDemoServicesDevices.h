#pragma once
// The lower half of LDemoServices: one button per web and device service of the
// framework, each showing what it did in txtResult (connectivity in txtProbe,
// pictures in imgShot).
//
//   WEB ERROR  a request the demo server answers with error 3: the "ERROR"
//   popup WEB DOWN   a request the server answers 503: the unstable-connection
//   popup PROBE      ZuNetworkManager probes the server's two probe pages
//   (`network offline` first:
//              NetorkCardDisabled)
//   NOTIFY     a local notification in 5 s; tapping it (`notification tap 1`)
//   shows its data VIBRATE    StartVibrate(1, 0, 0.3): four buzzes, counted as
//   they come SHOT       a picture of the UI camera, scaled to a thumbnail
//   GALLERY    downloads the server's picture and offers it to the gallery
//   FACEBOOK, APPLE, COLLECTOR  the inactive logins and one collector post
//
// Missing services are made on first use, as a game scene would hold them.
// Without
// --demo-server the web buttons say so.

#include "platform/engine/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <optional>
#include <string>

namespace Dino {

class UILDemoServicesDevices : public Engine::Behaviour {
public:
    static constexpr float kNotifySeconds = 5;

    Engine::Ref<Engine::Button> btWebError;
    Engine::Ref<Engine::Button> btWebDown;
    Engine::Ref<Engine::Button> btProbe;
    Engine::Ref<Engine::Button> btNotify;
    Engine::Ref<Engine::Button> btVibrate;
    Engine::Ref<Engine::Button> btScreenshot;
    Engine::Ref<Engine::Button> btGallery;
    Engine::Ref<Engine::Button> btFacebook;
    Engine::Ref<Engine::Button> btApple;
    Engine::Ref<Engine::Button> btCollector;
    Engine::Ref<Engine::Text> txtProbe;
    Engine::Ref<Engine::Text> txtResult;
    Engine::Ref<Engine::Image> imgShot;

    template <class B>
    static void Reflect(B& b) {
        b.Field("btWebError", &UILDemoServicesDevices::btWebError)
            .Field("btWebDown", &UILDemoServicesDevices::btWebDown)
            .Field("btProbe", &UILDemoServicesDevices::btProbe)
            .Field("btNotify", &UILDemoServicesDevices::btNotify)
            .Field("btVibrate", &UILDemoServicesDevices::btVibrate)
            .Field("btScreenshot", &UILDemoServicesDevices::btScreenshot)
            .Field("btGallery", &UILDemoServicesDevices::btGallery)
            .Field("btFacebook", &UILDemoServicesDevices::btFacebook)
            .Field("btApple", &UILDemoServicesDevices::btApple)
            .Field("btCollector", &UILDemoServicesDevices::btCollector)
            .Field("txtProbe", &UILDemoServicesDevices::txtProbe)
            .Field("txtResult", &UILDemoServicesDevices::txtResult)
            .Field("imgShot", &UILDemoServicesDevices::imgShot);
    }

    void Start() override;
    void Update() override;

private:
    void Show(const std::string& text);
    void SendWeb(const std::string& code);
    void Probe();
    void Notify();
    void Vibrate();
    void Screenshot();
    void Gallery();
    void Facebook();
    void Apple();
    void Collector();

    bool listening_ = false;
    std::optional<std::string> shownResponse_;
    size_t buzzesShown_ = 0;
    bool vibrating_ = false;
    int collectorPosts_ = 0;
};

} // namespace Dino
