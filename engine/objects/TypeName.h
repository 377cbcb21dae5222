#pragma once
// Readable type names for logs and for the singletons' messages.
#include <string>
#include <typeinfo>

namespace Engine {

/// Full name with namespaces joined by '.', e.g. "Vexor.Lib.PoolManager".
std::string FullTypeName(const std::type_info& type);
/// Name without namespaces, e.g. "PoolManager".
std::string ShortTypeName(const std::type_info& type);

template <typename T>
std::string FullTypeName() {
    return FullTypeName(typeid(T));
}
template <typename T>
std::string ShortTypeName() {
    return ShortTypeName(typeid(T));
}

}  // namespace Engine
