#pragma once
// Configuration assets: plain objects that are listed among the loaded assets while they live.
#include <vector>

namespace Vexor::Lib {

/// Base of every configuration asset. Constructing one loads it, destroying it unloads it.
class DataAsset {
public:
    DataAsset();
    DataAsset(const DataAsset&);
    DataAsset& operator=(const DataAsset&) { return *this; }
    virtual ~DataAsset();

    /// The first loaded asset that is a T, in load order, or nullptr.
    template <typename T>
    static T* FindFirst() {
        for (DataAsset* asset : Loaded())
            if (T* t = dynamic_cast<T*>(asset)) return t;
        return nullptr;
    }
    /// True while `asset` is loaded.
    static bool IsLoaded(const DataAsset* asset);
    /// Every loaded asset, in load order.
    static const std::vector<DataAsset*>& Loaded();
};

}  // namespace Vexor::Lib
