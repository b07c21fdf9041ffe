#pragma once
// ZuPackageRequest: one package fetched by URL and version, as the content loader asks for it.
// A copy of exactly that URL and version in the package cache answers at once, without a
// request (a cached copy that is no package is deleted and fetched again). Otherwise the
// package is downloaded: http or https only (redirects too), up to kPackageCap bytes, no limit
// on the whole transfer but a failure after kDownloadStallSeconds without data; a good package
// is written to the cache, replacing older versions of the URL.
//
//   auto request = std::make_unique<ZuPackageRequest>(url, version);
//   while (!request->isDone()) co_await Engine::NextFrame{};
//   if (!request->error().empty()) …             // connection or protocol failure, HTTP >= 400
//   else if (!request->package()) …              // an answer that is no package
//
// Destroying a request that is still running cancels its transfer. Main thread only.

#include "framework/packages/ZuAssetPackage.h"
#include "platform/net/HttpClient.h"

#include <memory>
#include <string>

namespace ZuSdk {

class ZuPackageRequest {
public:
    // Starts at once; `name` names the package for its assets and log lines.
    ZuPackageRequest(std::string url, int version, std::string name);
    ZuPackageRequest(const ZuPackageRequest&) = delete;
    ZuPackageRequest& operator=(const ZuPackageRequest&) = delete;
    ~ZuPackageRequest();

    bool isDone() const { return state_->done; }
    bool fromCache() const { return state_->fromCache; }
    // 0 to 1; 0 while the size is unknown, 1 once done.
    float downloadProgress() const;
    // Empty on success and for an answer that is no package.
    const std::string& error() const { return state_->error; }
    // The package; null until done, on an error, and when the answer was no package.
    std::shared_ptr<ZuAssetPackage> package() const { return state_->package; }

private:
    struct State {
        bool done = false;
        bool fromCache = false;
        std::string error;
        std::shared_ptr<ZuAssetPackage> package;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
    Engine::HttpHandle http_;
};

} // namespace ZuSdk
