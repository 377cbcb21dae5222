#pragma once
// Configuration assets reached through one static instance per class.
#include <vector>

#include "core/base/DataAsset.h"
#include "engine/objects/Component.h"

namespace Vexor::Lib {

template <typename T = void>
class SingletonDataAsset;

/// Base of the library's singleton assets (`SingletonDataAsset<>`): one set-up hook that a
/// SingletonDataAssetReference in the scene calls.
template <>
class SingletonDataAsset<void> : public DataAsset {
public:
    /// Set-up hook.
    virtual void OnAwake() {}
};

/// A singleton asset: `class ShopConfigSO : public Vexor::Lib::SingletonDataAsset<ShopConfigSO>`.
template <typename T>
class SingletonDataAsset : public SingletonDataAsset<void> {
public:
    /// The first loaded asset of type T, or nullptr.
    static T* Instance() { return DataAsset::FindFirst<T>(); }
};

/// Scene component that runs the set-up hook of its assets when it wakes, in list order.
class SingletonDataAssetReference : public Engine::Component {
public:
    /// Set while the scene is authored; the assets outlive the scene.
    std::vector<SingletonDataAsset<>*> dataAssets;

    void Awake() override {
        for (SingletonDataAsset<>* asset : dataAssets)
            if (DataAsset::IsLoaded(asset)) asset->OnAwake();
    }
};

}  // namespace Vexor::Lib

namespace Vexor::Utilities {

/// A singleton asset of the utilities library (no set-up hook).
template <typename T>
class SingletonDataAsset : public Vexor::Lib::DataAsset {
public:
    /// The first loaded asset of type T, or nullptr.
    static T* Instance() { return Vexor::Lib::DataAsset::FindFirst<T>(); }
};

}  // namespace Vexor::Utilities
