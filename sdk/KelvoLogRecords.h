#pragma once
// Records of the event-log service's answers, read from JSON by field name, and the queue entry.

#include <string>
#include <tuple>

#include "platform/json/JsonRecord.h"

namespace Kelvo {

// One queued request: the complete URL, fixed when the entry is made, and its failed attempts.
struct UrlEntry {
    std::string url;
    int retryCount = 0;
};

struct Response {
    int status = 0;
    std::string message;
    static constexpr auto JsonFields() {
        return std::make_tuple(Engine::JsonField("status", &Response::status),
                               Engine::JsonField("message", &Response::message));
    }
};

// status 0: session open (sessionId); 1: moved (baseUrl); anything else: refused.
struct SessionStartResponse : Response {
    std::string sessionId;
    std::string baseUrl;
    static constexpr auto JsonFields() {
        return std::make_tuple(Engine::JsonField("status", &SessionStartResponse::status),
                               Engine::JsonField("message", &SessionStartResponse::message),
                               Engine::JsonField("sessionId", &SessionStartResponse::sessionId),
                               Engine::JsonField("baseUrl", &SessionStartResponse::baseUrl));
    }
};

template <class T>
struct GetPropertiesResponse : Response {};

} // namespace Kelvo

template <class T>
struct Engine::JsonRecordFields<Kelvo::GetPropertiesResponse<T>> {
    static constexpr auto JsonFields() {
        return std::make_tuple(Engine::JsonField("status", &Kelvo::GetPropertiesResponse<T>::status),
                               Engine::JsonField("message", &Kelvo::GetPropertiesResponse<T>::message));
    }
};
