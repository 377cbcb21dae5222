#include "app/startup/PivraAuthenticationServices.h"

#include "engine/services/OnlineServices.h"

namespace Vexor::Drivora2 {

void PivraAuthenticationServices::Init() { Engine::OnlineServices::Initialize(); }

}  // namespace Vexor::Drivora2
