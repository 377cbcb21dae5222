#include "core/base/DataAsset.h"

#include <algorithm>

namespace Vexor::Lib {
namespace {

std::vector<DataAsset*>& Registry() {
    // Never destroyed: assets held by statics unload at exit, possibly after this function's statics.
    static auto* loaded = new std::vector<DataAsset*>();
    return *loaded;
}

}  // namespace

DataAsset::DataAsset() { Registry().push_back(this); }
DataAsset::DataAsset(const DataAsset&) { Registry().push_back(this); }
DataAsset::~DataAsset() { std::erase(Registry(), this); }

bool DataAsset::IsLoaded(const DataAsset* asset) {
    return asset && std::find(Registry().begin(), Registry().end(), asset) != Registry().end();
}

const std::vector<DataAsset*>& DataAsset::Loaded() { return Registry(); }

}  // namespace Vexor::Lib
