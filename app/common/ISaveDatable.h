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

}  // namespace OtherModules::Common
