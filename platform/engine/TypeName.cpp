/*
 * Turns a std::type_index into readable text with the C++ ABI's demangler, then drops the scopes
 * for the short form.
 */
#include "platform/engine/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine {

std::string FullTypeName(std::type_index type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    // The raw type name stands in when demangling fails.
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string ClassName(std::type_index type) {
    const std::string full = FullTypeName(type);
    // Only a "::" outside template arguments separates scopes.
    size_t start = 0;
    int depth = 0;
    // "A::Foo<B::C>" gives "Foo<B::C>", because the inner "::" is met at depth 1.
    for (size_t i = 0; i < full.size(); ++i) {
        const char c = full[i];
        if (c == '<' || c == '(') ++depth;
        if (c == '>' || c == ')') --depth;
        if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') start = i + 2;
    }
    return full.substr(start);
}

} // namespace Engine
