#include "engine/objects/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace Engine {

namespace {

std::string Demangled(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    // Template arguments stay as they are; only the namespace separators change.
    std::string out;
    out.reserve(name.size());
    int depth = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
            continue;
        }
        out += c;
    }
    return out;
}

std::string WithoutNamespaces(const std::string& full) {
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        if (full[i] == '<') ++depth;
        if (full[i] == '>') --depth;
        if (depth == 0 && full[i] == '.') start = i + 1;
    }
    return full.substr(start);
}

struct Names {
    std::string full;
    std::string shortName;
};

// Demangling walks the whole mangled name and allocates; logs and lookups ask for the same few
// types over and over, so each type is named once per thread.
const Names& NamesOf(const std::type_info& type) {
    thread_local std::unordered_map<std::type_index, Names> names;
    auto it = names.find(type);
    if (it == names.end()) {
        std::string full = Demangled(type);
        std::string shortName = WithoutNamespaces(full);
        it = names.emplace(type, Names{std::move(full), std::move(shortName)}).first;
    }
    return it->second;
}

}  // namespace

std::string FullTypeName(const std::type_info& type) { return NamesOf(type).full; }

std::string ShortTypeName(const std::type_info& type) { return NamesOf(type).shortName; }

}  // namespace Engine
