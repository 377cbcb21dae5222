#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

namespace Engine {
namespace {

std::vector<std::string_view> Names(std::string_view path) {
    std::vector<std::string_view> out;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (!part.empty()) out.push_back(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return out;
}

bool ContainsRun(const std::vector<std::string_view>& names, const std::vector<std::string_view>& run) {
    if (run.size() > names.size()) return false;
    for (std::size_t i = 0; i + run.size() <= names.size(); ++i)
        if (std::equal(run.begin(), run.end(), names.begin() + static_cast<std::ptrdiff_t>(i))) return true;
    return false;
}

bool IsBelow(const AudioMixerGroup* group, const AudioMixerGroup* ancestor) {
    for (const AudioMixerGroup* g = group->Parent(); g; g = g->Parent())
        if (g == ancestor) return true;
    return false;
}

}  // namespace

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, AudioMixerGroup* parent, std::string name)
    : mixer(&mixer), parent(parent), name(std::move(name)), path(parent ? parent->path + "/" + this->name : this->name) {}

float AudioMixerGroup::VolumeDb() const {
    float db = 0.0f;
    if (!volumeParameter.empty()) mixer->GetFloat(volumeParameter, db);
    return db;
}

float AudioMixerGroup::Gain() const {
    float gain = std::pow(10.0f, VolumeDb() / 20.0f);
    if (parent) gain *= parent->Gain();
    return gain;
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) { return std::shared_ptr<AudioMixer>(new AudioMixer(std::move(name))); }

AudioMixer::AudioMixer(std::string mixerName) : name(std::move(mixerName)) {
    groups.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, nullptr, "Master")));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::Share(AudioMixerGroup* group) {
    return std::shared_ptr<AudioMixerGroup>(shared_from_this(), group);
}

std::shared_ptr<AudioMixerGroup> AudioMixer::Master() { return Share(groups.front().get()); }

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string groupName, const std::shared_ptr<AudioMixerGroup>& parent) {
    AudioMixerGroup* under = parent ? parent.get() : groups.front().get();
    if (&under->Mixer() != this) {
        Log::Warning("Group {0} belongs to another mixer; {1} goes under the master of {2}", under->Path(), groupName, name);
        under = groups.front().get();
    }
    // Keep tree order: after the parent and everything already below it.
    auto at = std::find_if(groups.begin(), groups.end(), [under](const auto& g) { return g.get() == under; });
    ++at;
    while (at != groups.end() && IsBelow(at->get(), under)) ++at;
    at = groups.insert(at, std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, under, std::move(groupName))));
    return Share(at->get());
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) {
    const std::vector<std::string_view> wanted = Names(subPath);
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    for (const auto& g : groups)
        if (ContainsRun(Names(g->Path()), wanted)) out.push_back(Share(g.get()));
    return out;
}

void AudioMixer::ExposeParameter(std::string parameter, float defaultValue, const std::shared_ptr<AudioMixerGroup>& volumeOf) {
    if (volumeOf && &volumeOf->Mixer() == this) volumeOf->volumeParameter = parameter;
    parameters[std::move(parameter)] = {defaultValue, defaultValue};
}

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    const auto it = parameters.find(parameter);
    if (it == parameters.end()) {
        Log::Warning("Mixer {0} has no exposed parameter {1}", name, parameter);
        return false;
    }
    it->second.value = value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
    const auto it = parameters.find(parameter);
    if (it == parameters.end()) return false;
    value = it->second.value;
    return true;
}

AudioMixer::ParameterHandle AudioMixer::FindParameter(std::string_view parameter) {
    const auto it = parameters.find(parameter);
    return it == parameters.end() ? ParameterHandle() : ParameterHandle(&it->second);
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
    const auto it = parameters.find(parameter);
    if (it == parameters.end()) return false;
    it->second.value = it->second.defaultValue;
    return true;
}

}  // namespace Engine
