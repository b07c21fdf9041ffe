/*
 * Defines the single shared record, which starts with the in-class defaults.
 */
#include "framework/app/ZuRemoteConfig.h"

namespace ZuSdk {

ZuRemoteConfig ZuRemoteConfig::CONFIG;

} // namespace ZuSdk
