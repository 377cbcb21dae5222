/*
 * Builds each template lazily: registering stores just the build function under its name, and the
 * first Get runs it inside a hidden scene of the World with waking switched off. The finished root
 * is kept by reference, and later Gets and Instantiate's copies start from it.
 */
#include "engine/objects/Templates.h"

#include <map>

#include "engine/objects/Instantiate.h"
#include "engine/objects/World.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {

struct TemplateEntry {
    std::function<bool(GameObject&)> build;
    Ref<GameObject> built;
};

std::map<std::string, TemplateEntry, std::less<>>& Entries() {
    static std::map<std::string, TemplateEntry, std::less<>> entries;
    return entries;
}

}  // namespace

void Templates::Register(std::string name, std::function<void(GameObject& root)> build) {
    RegisterFallible(std::move(name), [build = std::move(build)](GameObject& root) {
        build(root);
        return true;
    });
}

void Templates::RegisterFallible(std::string name, std::function<bool(GameObject& root)> build) {
    // Registering a name again replaces its entry: the tree built by the former function is
    // destroyed, and the next Get builds from the new one.
    TemplateEntry& e = Entries()[std::move(name)];
    if (GameObject* old = e.built.Get()) DestroyNow(*old);
    e.build = std::move(build);
    e.built.Reset();
}

bool Templates::IsRegistered(std::string_view name) { return Entries().contains(name); }

GameObject* Templates::Get(std::string_view name) {
    const auto it = Entries().find(name);
    if (it == Entries().end()) {
        Log::Error("Template '{0}' is not registered", name);
        return nullptr;
    }
    TemplateEntry& e = it->second;
    if (GameObject* built = e.built.Get()) return built;
    World& w = World::Get();
    if (!w.templates) w.templates.reset(new Scene("Templates", Scene::Kind::Templates));
    // The former target is put back afterwards, so a build that itself gets another template goes
    // on in the right scene.
    Scene* previous = w.buildTarget;
    w.buildTarget = w.templates.get();
    ++w.constructing;
    // Like a file, a template at a path ("Prefabs/Car/Car") is named after its last part.
    const std::string_view path = it->first;
    // "Prefabs/Car/Car" has its last '/' at 11, so the name starts at 12: "Car". Without a '/',
    // npos + 1 wraps to 0 and the whole name is taken.
    GameObject& root = GameObject::Create(std::string(path.substr(path.rfind('/') + 1)));
    // A copy, since the build may register its own name again and so replace `e.build` while it
    // runs.
    const auto build = e.build;
    const bool built = build(root);
    --w.constructing;
    w.buildTarget = previous;
    if (!built) {
        DestroyNow(root);
        Entries().erase(it);
        return nullptr;
    }
    e.built = Ref<GameObject>(root);
    return &root;
}

GameObject* Templates::Instantiate(std::string_view name, GameObject* parent) {
    GameObject* t = Get(name);
    return t ? &Engine::Instantiate(*t, parent) : nullptr;
}

void Templates::Reset() {
    for (auto& [name, e] : Entries()) {
        if (GameObject* built = e.built.Get()) DestroyNow(*built);
        e.built.Reset();
    }
}

}  // namespace Engine
