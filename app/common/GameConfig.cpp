/*
 * Builds default player names from a fixed prefix and a random number, through one shared helper.
 */
#include "app/common/GameConfig.h"

#include "core/base/RandomHelper.h"
#include "engine/platform/Format.h"

namespace Vexor::Drivora {
namespace {
std::string WithRandomNumber(std::string_view prefix) {
    const int number = Vexor::Lib::Helper::RandomHelper::RandomInRange(Vexor::Lib::Helper::RangeIntValue{0, 99998});
    // D5 pads with leading zeros, so the number 42 after "Guest-" gives Guest-00042.
    return Engine::Format("{0}{1:D5}", prefix, number);
}
}  // namespace

std::string GameConfig::GetRandomGuestName() { return WithRandomNumber("Guest-"); }
std::string GameConfig::GetRandomQIDName() { return WithRandomNumber("QID-"); }

}  // namespace Vexor::Drivora
