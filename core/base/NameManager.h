#pragma once
// Unique, clean object names from base names.
#include <map>
#include <string>
#include <string_view>

/// Hands out names made unique by a count suffix and cleaned of punctuation.
class NameManager {
public:
    /// n the first time, then n_1, n_2...; cleaned by CleanName.
    std::string GetName(const std::string& n, std::string_view backupName);
    /// Trims '.', '-', '_', ' ', '(' and ')' from both ends, removes ".prefab" and ".asset",
    /// replaces the remaining six characters with '_'; backupName when nothing is left.
    static std::string CleanName(std::string n, std::string_view backupName);

private:
    std::map<std::string, int> nameID;
};
