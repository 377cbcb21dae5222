/*
 * Runs two asynchronous requests in sequence from one routine, polling each until it completes. A
 * failed service start ends the routine before consents are asked for; a failed consent check is
 * logged.
 */
#include "app/startup/InitServices.h"

#include "engine/platform/Log.h"
#include "engine/services/OnlineServices.h"

void InitWithDefault::Start() { StartRoutine(Run()); }

Engine::Routine InitWithDefault::Run() {
    const auto services = Engine::OnlineServices::Initialize();
    const auto servicesDone = [services] { return services->IsCompleted(); };
    co_await Engine::WaitUntil(servicesDone);
    if (services->IsFaulted()) co_return;
    const auto consents = Engine::AnalyticsService::CheckForRequiredConsents();
    const auto consentsDone = [consents] { return consents->IsCompleted(); };
    co_await Engine::WaitUntil(consentsDone);
    if (consents->IsFaulted()) Engine::Log::Warning("[InitWithDefault] consent check: {0}", consents->Error());
}
