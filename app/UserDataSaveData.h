#pragma once
// The misc account record "/userdatas.json": records of several features nested under their own
// keys. Features register their records; keys no registered record owns are kept as they were
// read and written back unchanged.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/LibSingleton.h"
#include "engine/platform/Json.h"

namespace Vexor::Drivora2 {

/// A record nested in the misc account file under its key.
class IUserDataSection {
public:
    virtual ~IUserDataSection() = default;
    /// Fills a new record (the file did not exist).
    virtual void CreateNew() = 0;
    /// Completes the record after the file was read, also when its key was missing.
    virtual void InitData() = 0;
    /// The record as saved.
    virtual Engine::Json ToJson() const = 0;
    /// Reads the record as saved; throws JsonFieldError when malformed.
    virtual void FromJson(const Engine::Json& value) = 0;
};

/// The misc account record. Its nested records are made by the makers registered for their keys
/// each time the record is made.
class UserDataSaveData : public Vexor::Lib::Singleton<UserDataSaveData> {
public:
    using SectionMaker = std::function<std::unique_ptr<IUserDataSection>()>;

    static constexpr const char* USER_DATA_FILE = "/userdatas.json";
    /// The nested records' keys in the order they are created and initialised.
    static const std::vector<std::string>& SectionOrder();

    /// Registers the maker of the record nested under `key` (one of SectionOrder); records made
    /// from then on hold it. A key registered again takes the new maker.
    static void RegisterSection(const std::string& key, SectionMaker make);

    /// The nested record of `key` when it is a T, else nullptr.
    template <typename T>
    T* Section(const std::string& key) const {
        for (const Entry& entry : sections)
            if (entry.key == key) return dynamic_cast<T*>(entry.section.get());
        return nullptr;
    }

    /// Replaces the record with the file's, or with a new one given Create() when there is no file.
    /// A file that is not a JSON object, or a nested record that does not read, is logged and the
    /// file copied aside as "/userdatas.json.corrupt"; the record (or that nested record) then
    /// starts new.
    static UserDataSaveData& Load();
    /// CreateNew of every nested record, in order.
    void Create();
    /// InitData of every nested record, in order.
    void Init();
    /// Writes the file: the kept keys and every nested record. False (logged) when it cannot be
    /// written, or when the record was neither loaded nor created (it would replace the player's
    /// file with defaults).
    bool Save();

    void Initialize() override;

private:
    struct Entry {
        std::string key;
        std::unique_ptr<IUserDataSection> section;
    };
    void SetAside(const std::string& reason) const;

    std::vector<Entry> sections;                 // in SectionOrder
    Engine::Json kept = Engine::Json::object();  // keys no nested record owns, as read
    bool loaded = false;                         // set by Load and Create
};

}  // namespace Vexor::Drivora2
