/*
 * Answers a package request from the cache when it can and otherwise through one HTTP transfer.
 * The constructor does all the starting; both routes end by filling the shared State, which the
 * caller polls through the getters. The response handler holds that State only weakly, so an
 * answer arriving after the request is gone is dropped.
 */
#include "framework/packages/ZuPackageRequest.h"

#include "framework/packages/ZuPackageCache.h"
#include "framework/services/ZuDebug.h"
#include "platform/net/Http.h"

namespace ZuSdk {

ZuPackageRequest::ZuPackageRequest(std::string url, int version, std::string name) {
    ZuPackageCache& cache = ZuPackageCache::Default();
    if (std::optional<std::string> bytes = cache.Read(url, version)) {
        std::string why;
        if (auto package = ZuAssetPackage::FromBytes(name, std::move(*bytes), &why)) {
            state_->package = std::move(package);
            state_->fromCache = true;
            state_->done = true;
            return;
        }
        ZuDebug::LogWarning("cached package " + name + " is damaged (" + why + "); fetching it again");
        // Without this removal the damaged copy would stay in the cache if the download below
        // fails, and the next request would trip over it again.
        cache.Remove(url, version);
    }
    Engine::HttpRequest request;
    request.url = url;
    request.timeoutSeconds = Engine::kNoTransferLimit;
    request.stallSeconds = Engine::kDownloadStallSeconds;
    request.followRedirects = true;
    request.maxBodyBytes = kPackageCap;
    std::weak_ptr<State> weak = state_;
    http_ = Engine::Http::Send(std::move(request), [weak, url, version, name](const Engine::HttpResponse& r) {
        const std::shared_ptr<State> state = weak.lock();
        if (!state) return;
        state->done = true;
        if (!r.ok()) {
            state->error = r.error.empty() ? Engine::ToString(r.outcome) : r.error;
            return;
        }
        std::string why;
        // A body that does not parse leaves error empty and package null, and returns before the
        // cache write, so only bytes that have opened as a package are stored.
        state->package = ZuAssetPackage::FromBytes(name, r.body, &why);
        if (!state->package) {
            ZuDebug::LogWarning("package " + name + " from " + url + " is malformed: " + why);
            return;
        }
        ZuPackageCache::Default().Write(url, version, r.body);
    });
    if (!http_) {
        // No engine to send it: it can never finish otherwise.
        state_->error = "HTTP is unavailable";
        state_->done = true;
    }
}

ZuPackageRequest::~ZuPackageRequest() {
    if (http_ && !state_->done) Engine::Http::Cancel(http_);
}

float ZuPackageRequest::downloadProgress() const {
    // Tested first because http_ holds no transfer after a cache hit or a failed send.
    if (state_->done) return 1;
    return Engine::Http::Progress(http_).Fraction();
}

} // namespace ZuSdk
