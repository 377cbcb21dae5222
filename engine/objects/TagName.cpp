#include "engine/objects/TagName.h"

#include <functional>
#include <mutex>
#include <set>

namespace Engine {
namespace {

// Every text a tag has had; the set never drops one, so a kept text outlives all its tags.
const std::string* Keep(std::string_view text) {
    static std::mutex guard;
    static auto& kept = *new std::set<std::string, std::less<>>();
    const std::lock_guard lock(guard);
    auto at = kept.find(text);
    if (at == kept.end()) at = kept.emplace(text).first;
    return &*at;
}

}  // namespace

TagName::TagName() {
    static const std::string* const untagged = Keep("Untagged");
    text = untagged;
}

TagName::TagName(std::string_view value) : text(Keep(value)) {}

}  // namespace Engine
