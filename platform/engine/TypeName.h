#pragma once
// Readable names of C++ types, for log lines and the objects the single-instance bases create:
// the class name alone ("SceneManager") and the full name with its namespaces
// ("KelvoCommon::SceneManager").

#include <string>
#include <typeindex>
#include <typeinfo>

namespace Engine {

// The demangled name of `type`, namespaces included.
std::string FullTypeName(std::type_index type);
// The name after the last namespace or enclosing class ("Foo<int>" keeps its arguments).
std::string ClassName(std::type_index type);

template <class T>
std::string FullTypeName() {
    return FullTypeName(typeid(T));
}
template <class T>
std::string ClassName() {
    return ClassName(typeid(T));
}

} // namespace Engine
