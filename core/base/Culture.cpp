/*
 * Keeps one process-wide culture, created on first use; references from Current() see whatever
 * SetCurrent later assigns.
 */
#include "core/base/Culture.h"

#include <utility>

namespace Vexor::Lib {
namespace {

Culture& CurrentCulture() {
    static Culture culture;
    return culture;
}

}  // namespace

const Culture& Culture::Current() { return CurrentCulture(); }

void Culture::SetCurrent(Culture culture) { CurrentCulture() = std::move(culture); }

}  // namespace Vexor::Lib
