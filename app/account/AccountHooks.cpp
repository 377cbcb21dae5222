/*
 * Keeps the account hooks in the slot InstalledSlot holds for this interface, where Install
 * replaces what Current looks up.
 */
#include "app/account/AccountHooks.h"

#include "app/common/InstalledSlot.h"

namespace Vexor::Drivora2 {

void IAccountHooks::Install(std::shared_ptr<IAccountHooks> hooks) { InstalledSlot<IAccountHooks>::Installed() = std::move(hooks); }

IAccountHooks& IAccountHooks::Current() { return InstalledSlot<IAccountHooks>::Current(); }

}  // namespace Vexor::Drivora2
