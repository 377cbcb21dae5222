#pragma once
// Mixers: a tree of groups that sources play into, and float parameters exposed by name.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioMixer;

/// One group of a mixer; the root is named "Master". Handles to a group keep its mixer alive.
class AudioMixerGroup {
public:
    const std::string& Name() const { return name; }
    /// Names from the root down, joined by "/": "Master/BGM".
    const std::string& Path() const { return path; }
    /// The mixer it belongs to.
    AudioMixer& Mixer() const { return *mixer; }
    AudioMixerGroup* Parent() const { return parent; }
    /// Own volume (dB): the exposed parameter bound to it, or 0.
    float VolumeDb() const;
    /// Gain of this group and its parents together, as a linear factor.
    float Gain() const;

private:
    friend class AudioMixer;
    AudioMixerGroup(AudioMixer& mixer, AudioMixerGroup* parent, std::string name);
    AudioMixer* mixer;
    AudioMixerGroup* parent;
    std::string name;
    std::string path;
    std::string volumeParameter;
};

/// A mixer asset built in code: groups under "Master", and exposed parameters that hold a
/// float each (volumes in dB) until cleared back to their authored value.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
    struct Parameter {
        float defaultValue = 0.0f;
        float value = 0.0f;
    };

public:
    /// One exposed parameter of one mixer, found once for writes repeated every frame; valid while
    /// that mixer lives (parameters are never taken away). Empty when the name was not exposed.
    class ParameterHandle {
    public:
        ParameterHandle() = default;
        explicit operator bool() const { return parameter != nullptr; }

    private:
        friend class AudioMixer;
        explicit ParameterHandle(Parameter* parameter) : parameter(parameter) {}
        Parameter* parameter = nullptr;
    };

    /// An empty mixer with its "Master" group.
    static std::shared_ptr<AudioMixer> Create(std::string name);

    const std::string& Name() const { return name; }
    /// The root group.
    std::shared_ptr<AudioMixerGroup> Master();
    /// Adds a group under `parent` (the master when null).
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string groupName, const std::shared_ptr<AudioMixerGroup>& parent = nullptr);
    /// The groups whose path contains `subPath` as whole names, with everything below them, in
    /// tree order: "BGM" finds "Master/BGM" and its children; "Master" finds every group.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath);

    /// Exposes a parameter with its authored value; with `volumeOf` it is that group's volume (dB).
    void ExposeParameter(std::string parameter, float defaultValue, const std::shared_ptr<AudioMixerGroup>& volumeOf = nullptr);
    /// Sets an exposed parameter; false (with a warning) when there is none of that name.
    bool SetFloat(std::string_view parameter, float value);
    /// Reads an exposed parameter into `value`; false when there is none of that name.
    bool GetFloat(std::string_view parameter, float& value) const;
    /// Returns a parameter to its authored value; false when there is none of that name.
    bool ClearFloat(std::string_view parameter);
    /// The handle of an exposed parameter; empty when there is none of that name.
    ParameterHandle FindParameter(std::string_view parameter);
    /// Sets the parameter behind a handle; nothing for an empty handle.
    static void SetFloat(ParameterHandle handle, float value) {
        if (handle) handle.parameter->value = value;
    }

private:
    friend class AudioMixerGroup;
    explicit AudioMixer(std::string name);
    std::shared_ptr<AudioMixerGroup> Share(AudioMixerGroup* group);
    std::string name;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups;  // in tree order
    std::map<std::string, Parameter, std::less<>> parameters;
};

}  // namespace Engine
