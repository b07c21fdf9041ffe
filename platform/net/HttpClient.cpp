/*
 * Runs HTTP transfers over libcurl's multi interface and hands each result to its callback from a
 * per-frame poll. ForCurrentRuntime finds or makes the client and hooks Poll into the Input phase;
 * Send stores a Transfer, and Start configures its curl handle or has Refuse mark it finished at
 * once. Poll then drives libcurl, lets Finish and Watch turn ended transfers into final responses,
 * and delivers those marked finished. The curl handle holds pointers into its Transfer, so a
 * Transfer must stay at one heap address until Release has freed that handle.
 */
#include "platform/net/HttpClient.h"

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/net/TrustedCa.h"
#include "platform/net/Url.h"

#include <curl/curl.h>

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <cmath>
#include <cstring>
#include <exception>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

const char* ToString(HttpOutcome outcome) {
    // No default label, so the compiler can warn when an enumerator has no case; the return after
    // the switch covers values outside the enum.
    switch (outcome) {
        case HttpOutcome::Ok: return "ok";
        case HttpOutcome::HttpError: return "http error";
        case HttpOutcome::Timeout: return "timed out";
        case HttpOutcome::NetworkError: return "network error";
        case HttpOutcome::Refused: return "refused";
        case HttpOutcome::TooLarge: return "answer too large";
    }
    return "unknown";
}

namespace {

// curl_global_init is not thread-safe and must run once before any handle exists.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            Log::Error("libcurl failed to start; HTTP requests will fail");
    });
}

// One list for all runtimes, searched by runtime in ForCurrentRuntime. Holding unique_ptrs keeps a
// client's address fixed when the list grows.
std::vector<std::unique_ptr<HttpClient>>& Clients() {
    static auto* list = new std::vector<std::unique_ptr<HttpClient>>(); // outlives static destruction
    return *list;
}

// Starts at 1 because 0 is the null handle. Shared by all clients, so a handle kept from one
// runtime matches no transfer of another.
uint64_t g_nextId = 1;

bool IsLoopback(const std::string& host) { return host == "127.0.0.1" || host == "localhost" || host == "[::1]"; }

// RFC 9110 token characters.
bool IsHeaderName(const std::string& name) {
    if (name.empty()) return false;
    // unsigned char, because isalnum is undefined for the negative values that bytes above 0x7F
    // give where char is signed.
    for (unsigned char c : name)
        if (!(std::isalnum(c) || std::strchr("!#$%&'*+-.^_`|~", c))) return false;
    return true;
}

bool IsHeaderValue(const std::string& value) {
    // CR or LF would end the header line early, and NUL would cut off the text AddHeader passes
    // on. The length 3 is needed: without it the string would stop before its NUL.
    return value.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

// Header names ignore case, so a caller's "content-type" counts as Content-Type.
bool SameName(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

bool HasHeader(const HttpHeaders& headers, const char* name) {
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return SameName(h.first, name); });
}

} // namespace

struct HttpClient::Impl {
    struct Transfer {
        uint64_t id = 0;
        CURL* easy = nullptr;
        // libcurl reads this list during the transfer but does not own it, so Release frees it
        // after the easy handle.
        curl_slist* headers = nullptr;
        HttpRequest request;
        HttpCallback done;
        HttpResponse response;
        char errorBuffer[CURL_ERROR_SIZE] = {};
        bool finished = false;    // response is final; deliver on the next poll
        bool tooLarge = false;    // stopped by the body cap
        float stallSeconds = 0;   // 0: no stall check
        double lastDataAt = 0;    // engine real time of the last byte (or of the start)
        curl_off_t bytesSeen = 0; // header and body bytes as of lastDataAt
        HttpProgress progress;
    };

    // Returning less than offered makes libcurl stop the transfer with CURLE_WRITE_ERROR.
    static size_t CollectBody(char* data, size_t size, size_t count, void* user) {
        auto& t = *static_cast<Transfer*>(user);
        const size_t n = size * count;
        t.response.bytesReceived += n;
        // Checked before appending, so the stored body never exceeds the cap. With a cap of
        // 1048576, 1048000 bytes stored and 1000 arriving, the sum 1049000 is too large: nothing
        // is appended, but bytesReceived already counts the 1000.
        if (t.response.body.size() + n > t.request.maxBodyBytes) {
            t.tooLarge = true;
            return 0;
        }
        t.response.body.append(data, n);
        return n;
    }

    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers;
    bool delivering = false;

    // Release needs `multi` to detach each handle, so the multi handle goes last. Callbacks still
    // pending are destroyed without being called.
    ~Impl() {
        for (auto& t : transfers) Release(*t);
        if (multi) curl_multi_cleanup(multi);
    }

    // Nulls what it frees, so a second call does nothing; Cancel relies on this for a transfer
    // that Finish has already released. Leaves `response` alone, since it may still have to be
    // delivered.
    void Release(Transfer& t) {
        if (t.easy) {
            if (multi) curl_multi_remove_handle(multi, t.easy);
            curl_easy_cleanup(t.easy);
            t.easy = nullptr;
        }
        if (t.headers) {
            curl_slist_free_all(t.headers);
            t.headers = nullptr;
        }
    }

    static void AddHeader(Transfer& t, const std::string& line) {
        t.headers = curl_slist_append(t.headers, line.c_str());
    }

    // Reached only while the transfer has no curl handle: before one is created, or after Release.
    // Setting `finished` is what makes the next Poll deliver the refusal.
    static void Refuse(Transfer& t, std::string why) {
        t.response = HttpResponse{};
        t.response.outcome = HttpOutcome::Refused;
        t.response.error = std::move(why);
        t.finished = true;
    }

    void Start(Transfer& t) {
        const auto parts = ParseHttpUrl(t.request.url);
        if (!parts) return Refuse(t, "not an absolute http(s) address");
        for (const auto& [name, value] : t.request.headers)
            if (!IsHeaderName(name) || !IsHeaderValue(value)) return Refuse(t, "malformed request header");
        if (!multi) return Refuse(t, "HTTP is unavailable");
        t.easy = curl_easy_init();
        if (!t.easy) return Refuse(t, "could not create a transfer");

        const bool unlimited = std::isinf(t.request.timeoutSeconds) && t.request.timeoutSeconds > 0;
        t.stallSeconds = t.request.stallSeconds > 0 ? t.request.stallSeconds : unlimited ? kDownloadStallSeconds : 0;
        t.lastDataAt = Time::realtimeSinceStartup();
        // An unlimited transfer still needs a bound on connecting, so its stall limit serves as
        // one. A timeoutSeconds of 2.5 gives 2500 ms for both limits; 0 gives 10000 ms; infinity
        // with no stall limit gives 30000 ms for connecting and no total limit.
        const float seconds = unlimited                      ? t.stallSeconds
                              : t.request.timeoutSeconds > 0 ? t.request.timeoutSeconds
                                                             : 10.0f;
        // At least 1 ms: 0.0004 s would truncate to 0, which libcurl takes as "no limit" or its
        // own default.
        const long ms = std::max(1L, static_cast<long>(seconds * 1000.0f));
        CURL* e = t.easy;
        curl_easy_setopt(e, CURLOPT_URL, t.request.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L); // no SIGALRM from the resolver: other threads exist
        if (!unlimited) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ms);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        if (const std::string& bundle = TrustedCa::Bundle(); !bundle.empty()) {
            // The copy flag lets TrustedCa change its text later without touching transfers
            // already started.
            curl_blob blob{const_cast<char*>(bundle.data()), bundle.size(), CURL_BLOB_COPY};
            curl_easy_setopt(e, CURLOPT_CAINFO_BLOB, &blob);
        }
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &CollectBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        // Refused before any byte when the server announces a larger size.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.request.maxBodyBytes));
        // Poll gets from a finished curl handle back to its Transfer through this pointer.
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        // "*" matches every host, so this transfer uses no proxy at all, even after a redirect.
        if (IsLoopback(parts->host)) curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
        if (t.request.followRedirects) {
            curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
            curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        }
        const HttpHeaders& extra = t.request.headers;
        switch (t.request.method) {
            case HttpMethod::Get: curl_easy_setopt(e, CURLOPT_HTTPGET, 1L); break;
            case HttpMethod::PostForm:
            case HttpMethod::PostJson:
                // A caller's own Content-Type replaces the default instead of being sent beside
                // it.
                if (!HasHeader(extra, "Content-Type"))
                    AddHeader(t, t.request.method == HttpMethod::PostJson
                                     ? "Content-Type: application/json"
                                     : "Content-Type: application/x-www-form-urlencoded");
                if (!HasHeader(extra, "Expect")) AddHeader(t, "Expect:"); // an empty value removes it
                curl_easy_setopt(e, CURLOPT_POST, 1L);
                // An explicit size sends a body with NUL bytes whole. libcurl does not copy the
                // POSTFIELDS data, so request.body must stay unchanged until Release.
                curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.body.size()));
                curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.request.body.data());
                break;
        }
        for (const auto& [name, value] : extra)
            // "Name;" is libcurl's way to send a header with an empty value.
            AddHeader(t, value.empty() ? name + ";" : name + ": " + value);
        if (t.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
        // A handle that was not queued never yields a completion message, so without the refusal
        // its callback would not hear of the failure.
        if (curl_multi_add_handle(multi, e) != CURLM_OK) {
            Release(t);
            Refuse(t, "could not queue the transfer");
        }
    }

    // Everything asked of the curl handle, including the content type text it owns, must be read
    // before Release near the end.
    void Finish(Transfer& t, CURLcode code) {
        HttpResponse& r = t.response;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        r.status = status;
        t.progress.received = r.body.size();
        const char* type = nullptr;
        if (curl_easy_getinfo(t.easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) r.contentType = type;
        // Tested first: a stop by CollectBody arrives as CURLE_WRITE_ERROR and would otherwise be
        // reported as NetworkError.
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            r.outcome = HttpOutcome::TooLarge;
            r.error = "the answer is larger than " + std::to_string(t.request.maxBodyBytes) + " bytes";
            r.body.clear();
        } else if (code == CURLE_OK && status >= 400) {
            r.outcome = HttpOutcome::HttpError;
            r.error = "HTTP status " + std::to_string(status);
        } else if (code == CURLE_OK) {
            r.outcome = HttpOutcome::Ok;
        } else {
            r.outcome = code == CURLE_OPERATION_TIMEDOUT ? HttpOutcome::Timeout : HttpOutcome::NetworkError;
            // The buffer holds the more specific text, but libcurl may leave it empty; then the
            // general text for the code is used.
            r.error = t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(code));
            r.body.clear(); // a partial body is no answer
        }
        Release(t);
        t.finished = true;
    }

    // Progress of every running transfer, and the end of those that went quiet for too long.
    void Watch() {
        const double now = Time::realtimeSinceStartup();
        for (auto& p : transfers) {
            Transfer& t = *p;
            if (t.finished || !t.easy) continue;
            curl_off_t body = 0, length = -1;
            long header = 0;
            curl_easy_getinfo(t.easy, CURLINFO_SIZE_DOWNLOAD_T, &body);
            curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
            curl_easy_getinfo(t.easy, CURLINFO_HEADER_SIZE, &header);
            t.progress.received = static_cast<size_t>(std::max<curl_off_t>(0, body));
            t.progress.total = length > 0 ? static_cast<size_t>(length) : 0;
            // Headers count as a sign of life too, not just the body. With the last change at 100
            // s and a limit of 30, a poll at 129 s waits and one at 130 s ends the transfer.
            const curl_off_t seen = body + header;
            if (seen != t.bytesSeen) {
                t.bytesSeen = seen;
                t.lastDataAt = now;
            } else if (t.stallSeconds > 0 && now - t.lastDataAt >= t.stallSeconds) {
                long status = 0;
                curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
                // Read before Release. A server that sent its 200 header and then went quiet gives
                // Timeout with status 200, so status alone does not show success.
                t.response.status = status;
                t.response.outcome = HttpOutcome::Timeout;
                char text[64];
                std::snprintf(text, sizeof text, "no data for %g seconds", static_cast<double>(t.stallSeconds));
                t.response.error = text;
                t.response.body.clear();
                Release(t);
                t.finished = true;
            }
        }
    }
};

// Ties a client's life to its runtime's phase hook: when the last copy of the hook lambda goes,
// the destructor takes the client out of the list and destroys it.
struct HttpClientHook {
    explicit HttpClientHook(HttpClient* c) : client(c) {}
    HttpClientHook(const HttpClientHook&) = delete;
    HttpClientHook& operator=(const HttpClientHook&) = delete;
    ~HttpClientHook() {
        auto& list = Clients();
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == client; });
        if (it == list.end()) return;
        // Moved out so that the client dies after the list entry is gone; captured objects
        // destroyed with its callbacks then cannot find it through ForCurrentRuntime.
        std::unique_ptr<HttpClient> doomed = std::move(*it);
        list.erase(it);
    }
    HttpClient* client;
};

HttpClient::HttpClient(Runtime& runtime) : runtime_(&runtime), impl_(std::make_unique<Impl>()) {
    GlobalInit();
    impl_->multi = curl_multi_init();
    if (!impl_->multi) Log::Error("libcurl multi handle unavailable; HTTP requests will fail");
}

HttpClient::~HttpClient() = default;

HttpClient* HttpClient::ForCurrentRuntime() {
    Runtime* rt = Runtime::Current();
    if (!rt) return nullptr;
    for (const auto& c : Clients())
        if (c->runtime_ == rt) return c.get();
    // Plain new because the constructor is private and make_unique cannot reach it.
    Clients().push_back(std::unique_ptr<HttpClient>(new HttpClient(*rt)));
    HttpClient* self = Clients().back().get();
    // Shared so that copies of the lambda hold one hook, and its destructor runs once, with the
    // last copy.
    auto hook = std::make_shared<HttpClientHook>(self);
    rt->AddPhaseHook(FramePhase::Input, [hook] { hook->client->Poll(); });
    return self;
}

HttpHandle HttpClient::Send(HttpRequest request, HttpCallback done) {
    auto t = std::make_unique<Impl::Transfer>();
    t->id = g_nextId++;
    t->request = std::move(request);
    t->done = std::move(done);
    Impl::Transfer& ref = *t;
    impl_->transfers.push_back(std::move(t));
    impl_->Start(ref);
    return HttpHandle{ref.id};
}

void HttpClient::Cancel(HttpHandle handle) {
    auto& v = impl_->transfers;
    auto it = std::find_if(v.begin(), v.end(), [&](const auto& t) { return t->id == handle.id; });
    if (it == v.end()) return;
    // Detached from libcurl first, so no later message or write can refer to a Transfer about to
    // be destroyed.
    impl_->Release(**it);
    // While delivering, the list is being walked: mark instead of erasing.
    if (impl_->delivering) {
        (*it)->done = nullptr;
        (*it)->finished = true;
    } else {
        v.erase(it);
    }
}

size_t HttpClient::InFlight() const { return impl_->transfers.size(); }

HttpProgress HttpClient::Progress(HttpHandle handle) const {
    // A null callback marks a transfer already delivered or cancelled but not yet erased; one sent
    // without a callback also reads as zeros.
    for (const auto& t : impl_->transfers)
        if (t->id == handle.id) return t->done ? t->progress : HttpProgress{};
    return {};
}

void HttpClient::Poll() {
    // A nested Poll from a callback would erase entries from the list the outer one is still
    // walking.
    if (impl_->delivering) return;
    if (impl_->multi) {
        int running = 0;
        curl_multi_perform(impl_->multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            void* priv = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
            const CURLcode code = msg->data.result; // read before Finish frees the handle
            if (priv) impl_->Finish(*static_cast<Impl::Transfer*>(priv), code);
        }
        // Runs after the completion messages, so a transfer that has just ended is not judged as
        // stalled.
        impl_->Watch();
    }
    // Deliver in start order; callbacks may add transfers, which wait for the next poll.
    impl_->delivering = true;
    const size_t n = impl_->transfers.size();
    for (size_t i = 0; i < n; ++i) {
        Impl::Transfer& t = *impl_->transfers[i];
        if (!t.finished || !t.done) continue;
        // Moved to a local so that a callback cancelling its own handle does not destroy the
        // function being run. The explicit null below is needed because a moved-from std::function
        // has no specified state, and the cleanup tests it.
        HttpCallback done = std::move(t.done);
        t.done = nullptr;
        try {
            done(t.response);
        } catch (const std::exception& e) {
            Log::Error(std::string("HTTP completion callback threw: ") + e.what());
        } catch (...) {
            Log::Error("HTTP completion callback threw");
        }
    }
    impl_->delivering = false;
    // Delivered and cancelled ones have no callback left; refusals made by callbacks keep theirs
    // for the next poll.
    std::erase_if(impl_->transfers, [](const auto& t) { return t->finished && !t->done; });
}

} // namespace Engine
