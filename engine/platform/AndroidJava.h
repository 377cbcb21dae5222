#pragma once
// The bridge to Android code: Java classes found by name, their static fields, calls on Java
// objects by method name, and proxies through which Java code calls back into the game.
//
//   auto cls = AndroidJava::FindClass("vexor.qid.QID");          // nullptr: no such class here
//   JavaValue instance = cls->GetStatic("INSTANCE");
//   AsObject(instance)->Call("login", {std::shared_ptr<JavaProxy>(callback)});
//
// This platform runs no Java: no class exists unless a host or a test registers one. Java code may
// call a proxy on any thread; a proxy hands its answers to the main thread itself.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace Engine {

class JavaObject;
class JavaProxy;

/// A value passed to or from Java: nothing (null), a bool, an integer, a text, an object or a proxy.
using JavaValue = std::variant<std::monostate, bool, std::int64_t, std::string, std::shared_ptr<JavaObject>, std::shared_ptr<JavaProxy>>;

/// A Java object: calls by method name.
class JavaObject {
public:
    virtual ~JavaObject() = default;
    /// Calls `method` with `args`; an unknown method answers null.
    virtual JavaValue Call(std::string_view method, const std::vector<JavaValue>& args) = 0;

    /// `method` without arguments as a text ("" when it answers no text).
    std::string CallString(std::string_view method);
    /// `method` without arguments as a bool (false when it answers no bool).
    bool CallBool(std::string_view method);
    /// `method` without arguments as an object (nullptr when it answers none).
    std::shared_ptr<JavaObject> CallObject(std::string_view method);
    /// The object's "toString".
    std::string ToString() { return CallString("toString"); }
};

/// A game object standing for an implementation of a Java interface: each call Java makes on it
/// arrives at Invoke with the method's name, possibly on a thread of the Java side.
class JavaProxy {
public:
    explicit JavaProxy(std::string interfaceName) : interfaceName(std::move(interfaceName)) {}
    virtual ~JavaProxy() = default;
    /// The Java interface it implements.
    const std::string& InterfaceName() const { return interfaceName; }
    /// A call from Java.
    virtual void Invoke(std::string_view method, const std::vector<JavaValue>& args) = 0;

private:
    std::string interfaceName;
};

/// A Java class: its static fields.
class JavaClass {
public:
    virtual ~JavaClass() = default;
    /// The static field's value; null when there is none.
    virtual JavaValue GetStatic(std::string_view field) = 0;
};

/// The Java classes the game can reach.
class AndroidJava {
public:
    /// The engine's player class, whose static field "currentActivity" is the running activity.
    static constexpr std::string_view kPlayerClass = "engine.player.PlayerActivity";

    /// The class of that name, or nullptr when none exists (always, on this platform, unless registered).
    static std::shared_ptr<JavaClass> FindClass(std::string_view name);
    /// Makes a class reachable by name (a host's, or a test's stand-in); nullptr removes it.
    static void RegisterClass(std::string name, std::shared_ptr<JavaClass> javaClass);
    /// Removes every registered class.
    static void ResetForTests();
    /// A class's static field, null when the class or the field is missing.
    static JavaValue GetStatic(std::string_view className, std::string_view field);
};

/// The object in a value, or nullptr.
std::shared_ptr<JavaObject> AsObject(const JavaValue& value);
/// The text in a value, or "".
std::string AsString(const JavaValue& value);
/// The bool in a value, or false.
bool AsBool(const JavaValue& value);

}  // namespace Engine
