/*
 * Keeps a process-wide table of Java classes by name behind one mutex, and unpacks the values that
 * Java calls answer. Lookups copy out a shared pointer, so a class once found stays alive after it
 * is unregistered. The no-argument call helpers pass their answer through the As... functions,
 * which turn a value of another kind into an empty result instead of converting it.
 */
#include "engine/platform/AndroidJava.h"

namespace Engine {
namespace {

struct ClassTable {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<JavaClass>> classes;
};

ClassTable& Table() {
    static ClassTable table;
    return table;
}

}  // namespace

std::string JavaObject::CallString(std::string_view method) { return AsString(Call(method, {})); }

bool JavaObject::CallBool(std::string_view method) { return AsBool(Call(method, {})); }

std::shared_ptr<JavaObject> JavaObject::CallObject(std::string_view method) { return AsObject(Call(method, {})); }

std::shared_ptr<JavaClass> AndroidJava::FindClass(std::string_view name) {
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    const auto found = table.classes.find(std::string(name));
    return found == table.classes.end() ? nullptr : found->second;
}

void AndroidJava::RegisterClass(std::string name, std::shared_ptr<JavaClass> javaClass) {
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    if (javaClass)
        table.classes[std::move(name)] = std::move(javaClass);
    else
        table.classes.erase(name);
}

void AndroidJava::ResetForTests() {
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    table.classes.clear();
}

JavaValue AndroidJava::GetStatic(std::string_view className, std::string_view field) {
    const auto javaClass = FindClass(className);
    // The table's lock is already released here, so a class's GetStatic may itself look up or
    // register classes.
    return javaClass ? javaClass->GetStatic(field) : JavaValue{};
}

std::shared_ptr<JavaObject> AsObject(const JavaValue& value) {
    const auto* object = std::get_if<std::shared_ptr<JavaObject>>(&value);
    return object ? *object : nullptr;
}

std::string AsString(const JavaValue& value) {
    const auto* text = std::get_if<std::string>(&value);
    return text ? *text : std::string();
}

bool AsBool(const JavaValue& value) {
    const auto* flag = std::get_if<bool>(&value);
    // Only a held bool counts: an integer 1 gives false.
    return flag && *flag;
}

}  // namespace Engine
