/*
 * Makes object names by counting repeats of the raw base name and cleaning the result, with the
 * counts kept per NameManager object.
 */
#include "core/base/NameManager.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::string_view kPunctuation = ".-_ ()";

void RemoveAll(std::string& text, std::string_view part) {
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

}  // namespace

std::string NameManager::GetName(const std::string& n, std::string_view backupName) {
    auto [entry, first] = nameID.try_emplace(n, 1);
    if (first) return CleanName(n, backupName);
    // The count rises after use: "Car" three times gives Car, Car_1, Car_2.
    return CleanName(n + "_" + std::to_string(entry->second++), backupName);
}

std::string NameManager::CleanName(std::string n, std::string_view backupName) {
    const std::size_t begin = n.find_first_not_of(kPunctuation);
    n = begin == std::string::npos ? std::string() : n.substr(begin, n.find_last_not_of(kPunctuation) - begin + 1);
    // The suffixes must go before dots become '_', or they would no longer match: "-Car.prefab
    // (1)" is trimmed to "Car.prefab (1", then "Car (1", then "Car__1".
    RemoveAll(n, ".prefab");
    RemoveAll(n, ".asset");
    std::replace_if(
        n.begin(), n.end(), [](char c) { return kPunctuation.find(c) != std::string_view::npos; }, '_');
    // An empty string passes this test too; backupName is returned uncleaned.
    if (std::all_of(n.begin(), n.end(), [](unsigned char c) { return std::isspace(c); })) return std::string(backupName);
    return n;
}
