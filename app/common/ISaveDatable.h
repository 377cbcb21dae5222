#pragma once
// The operations every save record offers its save set.

namespace OtherModules::Common {

/// A record of a save set: a JSON file of the private data folder.
class ISaveDatable {
public:
    virtual ~ISaveDatable() = default;
    /// Writes the record to its file (each record says whether it writes every time).
    virtual void Save() = 0;
    /// Runs once after the set is loaded or created: time-based catch-up and resets.
    virtual void Init() = 0;
    /// Fills a freshly constructed record with its defaults.
    virtual void Create() = 0;
};

/// A record a save set runs in its place among the others but does not hold, since its type
/// lives in a higher folder, which installs it: it loads and renews the record it stands for.
class IInstalledRecord : public ISaveDatable {
public:
    /// Replaces the record with the one its file gives (the record's own load, with its load line).
    virtual void Load() = 0;
    /// Replaces the record with a newly constructed one, which the set then gives Create().
    virtual void Construct() = 0;
};

}  // namespace OtherModules::Common
