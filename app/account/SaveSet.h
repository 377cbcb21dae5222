#pragma once
// The steps of a save set over its table of records: each step runs on every record in the
// table's order. A table is a tuple of references (std::tie); a record the set holds is read by
// its type's static Load() and renewed by assigning a new one, an installed record
// (IInstalledRecord) does both itself.
#include <tuple>
#include <type_traits>

#include "app/common/ISaveDatable.h"
#include "engine/platform/DataFiles.h"

namespace Vexor::Drivora2::SaveSet {

namespace Detail {

template <typename Record>
constexpr bool kInstalled = std::is_base_of_v<OtherModules::Common::IInstalledRecord, Record>;

/// The record from its file.
template <typename Record>
void LoadOne(Record& record) {
    if constexpr (kInstalled<Record>)
        record.Load();
    else
        record = Record::Load();
}

/// The record newly constructed.
template <typename Record>
void ConstructOne(Record& record) {
    if constexpr (kInstalled<Record>)
        record.Construct();
    else
        record = Record{};
}

}  // namespace Detail

/// Each record from its file.
template <typename... Records>
void Load(const std::tuple<Records&...>& table) {
    std::apply([](auto&... record) { (Detail::LoadOne(record), ...); }, table);
}

/// Each record newly constructed, then Create() on each.
template <typename... Records>
void Create(const std::tuple<Records&...>& table) {
    std::apply(
        [](auto&... record) {
            (Detail::ConstructOne(record), ...);
            (record.Create(), ...);
        },
        table);
}

/// Init() on each record.
template <typename... Records>
void Init(const std::tuple<Records&...>& table) {
    std::apply([](auto&... record) { (record.Init(), ...); }, table);
}

/// Save() on each record (each decides whether it writes), in one save batch: the files are
/// synced together, and each record learns its result when its file lands.
template <typename... Records>
void Save(const std::tuple<Records&...>& table) {
    const Engine::DataFiles::SaveBatch batch;
    std::apply([](auto&... record) { (record.Save(), ...); }, table);
}

}  // namespace Vexor::Drivora2::SaveSet
