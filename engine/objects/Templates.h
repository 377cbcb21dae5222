#pragma once
// Object templates: object trees built in code once, registered by name, copied on demand.
#include <functional>
#include <string>
#include <string_view>

#include "engine/objects/GameObject.h"

namespace Engine {

/// Registry of object templates.
class Templates {
public:
    /// Registers a template; `build` fills the template's root object, named after the last
    /// "/"-separated part of `name`.
    static void Register(std::string name, std::function<void(GameObject& root)> build);
    /// Registers a template whose build may refuse, returning false once it has logged why (a file
    /// read on first use that does not read): the template is then dropped and Get gives nullptr.
    static void RegisterFallible(std::string name, std::function<bool(GameObject& root)> build);
    static bool IsRegistered(std::string_view name);
    /// The template's root, built on first use; its components never wake.
    /// nullptr (with a logged error) when no template has that name.
    static GameObject* Get(std::string_view name);
    /// A woken copy of the template under `parent` (see Instantiate); nullptr when unknown.
    static GameObject* Instantiate(std::string_view name, GameObject* parent = nullptr);
    /// Drops the built templates; they are built again on next use.
    static void Reset();
};

}  // namespace Engine
