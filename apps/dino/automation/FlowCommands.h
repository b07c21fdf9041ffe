#pragma once
// Commands about the start-up flow and the game's state as a whole:
//
//   waitfor scene NAME [TIMEOUT]       the scene is the active, loaded one (default 10 s)
//   expect scene NAME                  it is now
//   expect setting KEY VALUE           the settings store holds VALUE under KEY (by type)
//   expect dump POINTER VALUE          the dump's value at the JSON pointer equals VALUE
//   expect count ad|sound|event|link NAME N   the journal's count since the start
//   show layer NAME                    opens the layer through the layer controller
//
// VALUE is read as JSON when it parses (3, 2.5, true, null, "text") and as text otherwise;
// numbers compare by value (3 equals 3.0), everything else by type and value. A pointer
// segment "key=value" picks the element of an array whose member `key` equals `value`:
// "/save/skins/id=1002/level".

#include "apps/dino/automation/Command.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Dino {

void AddFlowCommands(CommandRegistry& registry);

// How long `waitfor` waits when the script gives no TIMEOUT, in seconds.
inline constexpr double kDefaultWaitTimeout = 10;

// The extra forms of `expect` and `waitfor`; nullptr with `error` empty when `args` are not one
// of them, so the caller can report its own usage.
std::unique_ptr<Command> BuildFlowExpect(const std::vector<std::string>& args, std::string& error);
std::unique_ptr<Command> BuildWaitForScene(const std::vector<std::string>& args, std::string& error);

// Exposed for tests: the value a pointer with key=value segments names, or nullptr (with
// `why`); and the comparison used by `expect`.
const nlohmann::ordered_json* FindByPointer(const nlohmann::ordered_json& doc, const std::string& pointer,
                                            std::string& why);
nlohmann::ordered_json ParseExpected(const std::string& text);
bool SameValue(const nlohmann::ordered_json& actual, const nlohmann::ordered_json& expected);

} // namespace Dino
