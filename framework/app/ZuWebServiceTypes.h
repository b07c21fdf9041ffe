#pragma once
// The web service client's records: reply statuses, the API list and the standard reply body.
//
//   API list:     {"domain": "https://api.example.com/", "apis": [{"key": "login", "value": "user/login"}, …]}
//   Reply body:   {"error": 0, "msg": "", "data": "…payload…"}

#include <cstdint>
#include <string>
#include <vector>

namespace ZuSdk::WebService {

enum class ZuWebServiceStatus {
    OK = 1,
    ERROR = 2,
    AUTHORIZATION_EXCEPTION = 100,
    SERVER_EXCEPTION = 101,
    INTERNET_ERROR = 102,
};

struct ZuWebServiceApiItem {
    std::string key;   // operation code callers use
    std::string value; // absolute URL, or a path relative to the domain
};

struct ZuWebServiceApi {
    std::string domain;
    std::vector<ZuWebServiceApiItem> apis;
};

struct ZuBaseResponseData {
    int32_t error = 0; // 0: success
    std::string msg;   // shown to the player on an error
    std::string data;  // the payload on success
};

} // namespace ZuSdk::WebService
