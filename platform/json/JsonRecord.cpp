/*
 * Holds the parts of record reading and writing that need no templates. A failing reader hands its
 * Path to a Fail function, which turns the parent chain into a JSON pointer and returns false for
 * the reader to pass on. The chain is raw pointers to enclosing Path objects, so those must still
 * be alive when it is rendered.
 */
#include "platform/json/JsonRecord.h"

#include <exception>
#include <vector>

namespace Engine::JsonDetail {

namespace {

// JSON pointer (RFC 6901): '~' and '/' inside a key are written as ~0 and ~1.
void AppendPointerToken(std::string& out, std::string_view key) {
    for (const char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
}

std::string RenderPath(const Path& path) {
    std::vector<const Path*> chain;
    // The walk runs from leaf to root, hence the reversed output below. The root has no parent and
    // adds no token: Key("skins") then Index(2) gives "/skins/2".
    for (const Path* at = &path; at->parent != nullptr; at = at->parent) chain.push_back(at);
    if (chain.empty()) return "/";
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        out += '/';
        if ((*it)->isIndex)
            out += std::to_string((*it)->index);
        else
            AppendPointerToken(out, (*it)->key);
    }
    return out;
}

} // namespace

bool Fail(std::string& error, const Path& path, std::string_view message) {
    error = RenderPath(path);
    error += ": ";
    error += message;
    return false;
}

bool FailType(std::string& error, const Path& path, std::string_view expected, std::string_view got) {
    return Fail(error, path, "expected " + std::string(expected) + ", got " + std::string(got));
}

bool FailDepth(std::string& error, const Path& path) {
    return Fail(error, path, "nested deeper than " + std::to_string(kMaxJsonReadDepth) + " levels");
}

// The bounds differ in type so that the int64 minimum and the uint64 maximum both fit.
bool FailIntegerRange(std::string& error, const Path& path, long long min, unsigned long long max,
                      std::string_view got) {
    return Fail(
        error, path,
        "expected an integer in [" + std::to_string(min) + ", " + std::to_string(max) + "], got " + std::string(got));
}

bool FailIntegerKey(std::string& error, const Path& path, std::string_view key, bool outOfRange) {
    // WriteJson adds the quotes and escapes the key, so a quote or control character in it stays
    // readable in the message.
    const std::string quoted = WriteJson(std::string(key));
    return Fail(error, path,
                outOfRange ? "key " + quoted + " is out of range" : "key " + quoted + " is not an integer");
}

void AppendMember(nlohmann::ordered_json& object, std::string key, nlohmann::ordered_json value) {
    auto& members = object.get_ref<nlohmann::ordered_json::object_t&>();
    // The cast selects the underlying vector's emplace_back; a key added twice would be stored and
    // written twice.
    static_cast<nlohmann::ordered_json::object_t::Container&>(members).emplace_back(std::move(key), std::move(value));
}

nlohmann::ordered_json NumberValue(double value) {
    if (std::isfinite(value)) return value;
    // FormatJsonDouble's token is the quoted name; the value holds the bare string.
    const std::string token = FormatJsonDouble(value);
    // Drops the first and last character, so the five-character token "NaN" becomes NaN; WriteJson
    // puts quotes back on output.
    return token.substr(1, token.size() - 2);
}

nlohmann::ordered_json NumberValue(float value) { return NumberValue(WidenFloatForJson(value)); }

bool Parse(std::string_view text, nlohmann::json& out, std::string& error) {
    try {
        // An exception from parse skips the assignment, so `out` keeps its old value on failure.
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::exception& e) {
        // Drop the "[json.exception.parse_error.101] " prefix; the rest says where and why.
        std::string_view what = e.what();
        if (const auto prefixEnd = what.find("] "); prefixEnd != std::string_view::npos)
            what.remove_prefix(prefixEnd + 2);
        // Number overflow is reported as a range error without position; keep one prefix for all.
        error = what.starts_with("parse error") ? "" : "parse error: ";
        error += what;
    } catch (const std::exception& e) {
        error = std::string("cannot read JSON: ") + e.what();
    }
    return false;
}

} // namespace Engine::JsonDetail
