#pragma once
// Car list queries: chains of steps built innermost first (the whole catalogue, then filters),
// run by Get of the last step.
#include <memory>
#include <optional>
#include <vector>

#include "items/CarConfigSO.h"

namespace Vexor::Drivora2 {

/// A list of catalogue cars.
using CarList = std::vector<Vexor::Drivora::SpecificCarSO*>;

/// One step of a chain.
class GetListCar {
public:
    virtual ~GetListCar() = default;
    /// The step's list, or nullopt for none.
    virtual std::optional<CarList> Get(std::optional<CarList> listCar = std::nullopt) = 0;
};

/// The first step: every car of the catalogue, in catalogue order.
class GetAllListCar : public GetListCar {
public:
    /// Over that catalogue (which must outlive the step).
    explicit GetAllListCar(const Vexor::Drivora::CarConfigSO& catalogue) : catalogue(catalogue) {}
    /// A new list of every car; the argument is ignored.
    std::optional<CarList> Get(std::optional<CarList> listCar = std::nullopt) override;

private:
    const Vexor::Drivora::CarConfigSO& catalogue;
};

/// A step after another (or after none): the previous step's result when it is a non-empty
/// list, else none.
class GetListCarDecorator : public GetListCar {
public:
    explicit GetListCarDecorator(std::unique_ptr<GetListCar> preGetListCar) : preGetListCar(std::move(preGetListCar)) {}
    /// The argument through the previous step when there is one; none for an empty result.
    std::optional<CarList> Get(std::optional<CarList> listCar = std::nullopt) override;

protected:
    /// The base step's result with the cars failing `keep` removed (possibly empty), or none.
    template <typename Keep>
    std::optional<CarList> Filter(std::optional<CarList> listCar, Keep keep) {
        std::optional<CarList> result = GetListCarDecorator::Get(std::move(listCar));
        if (!result) return std::nullopt;
        std::erase_if(*result, [&](Vexor::Drivora::SpecificCarSO* car) { return !keep(*car); });
        return result;
    }

private:
    std::unique_ptr<GetListCar> preGetListCar;
};

/// Keeps the cars of the given tiers.
class GetListCarByTier : public GetListCarDecorator {
public:
    GetListCarByTier(std::unique_ptr<GetListCar> pre, std::vector<Vexor::Drivora::ETier> tiers)
        : GetListCarDecorator(std::move(pre)), tiers(std::move(tiers)) {}
    std::optional<CarList> Get(std::optional<CarList> listCar = std::nullopt) override;
    std::vector<Vexor::Drivora::ETier> tiers;
};

/// Keeps the cars obtained in the given ways.
class GetListCarByOwnedType : public GetListCarDecorator {
public:
    GetListCarByOwnedType(std::unique_ptr<GetListCar> pre, std::vector<Vexor::Drivora::EOwnedType> types)
        : GetListCarDecorator(std::move(pre)), types(std::move(types)) {}
    std::optional<CarList> Get(std::optional<CarList> listCar = std::nullopt) override;
    std::vector<Vexor::Drivora::EOwnedType> types;
};

/// Keeps the cars the player does not own.
class GetListCarIgnoreOwned : public GetListCarDecorator {
public:
    using GetListCarDecorator::GetListCarDecorator;
    std::optional<CarList> Get(std::optional<CarList> listCar = std::nullopt) override;
};

/// Keeps the cars of which the player holds fewer blueprint fragments than a build needs.
class GetListCarNotFullBlueprint : public GetListCarDecorator {
public:
    using GetListCarDecorator::GetListCarDecorator;
    std::optional<CarList> Get(std::optional<CarList> listCar = std::nullopt) override;
};

/// Keeps the cars whose downloaded flag is isRequireDownloaded.
class GetListCarRequireDownloaded : public GetListCarDecorator {
public:
    GetListCarRequireDownloaded(std::unique_ptr<GetListCar> pre, bool isRequireDownloaded)
        : GetListCarDecorator(std::move(pre)), isRequireDownloaded(isRequireDownloaded) {}
    std::optional<CarList> Get(std::optional<CarList> listCar = std::nullopt) override;
    bool isRequireDownloaded;
};

}  // namespace Vexor::Drivora2
