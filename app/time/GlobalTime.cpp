/*
 * Starts the network clocks and, on each read, picks the best one that has answered, so the source
 * can change between two calls as replies arrive.
 */
#include "app/time/GlobalTime.h"

#include "app/time/TimeManager.h"
#include "app/time/TimeManager2.h"
#include "app/time/WorldTimeAPI.h"
#include "engine/platform/Log.h"

namespace Vexor::Drivora2 {

void GlobalTime::Init() {
    TimeManager::InitializeTime();
    TimeManager2::InitializeTime();
    if (WorldTimeAPI* world = WorldTimeAPI::Instance())
        world->Init();
    else
        Engine::Log::Error("[Global] no world-time clock in the scene; the world-time service is not asked");
}

Engine::DateTime GlobalTime::GetTime() {
    if (TimeManager2::IsLoaded) return TimeManager2::UtcNow();
    const WorldTimeAPI* world = WorldTimeAPI::Instance();
    // The loaded check matters because the object gives a time even before its service has
    // answered, and that time must not outrank a loaded daytime clock.
    if (world && world->IsTimeLodaed) return world->GetCurrentDateTime();
    if (TimeManager::IsLoaded) return TimeManager::UtcNow();
    if (world) return world->GetCurrentDateTime();
    return Engine::DateTime::UtcNow();
}

bool GlobalTime::HasNetworkTime() {
    const WorldTimeAPI* world = WorldTimeAPI::Instance();
    return TimeManager2::IsLoaded || (world && world->IsTimeLodaed) || TimeManager::IsLoaded;
}

void GlobalTime::ResetForTests() {
    TimeManager::ResetForTests();
    TimeManager2::ResetForTests();
}

}  // namespace Vexor::Drivora2
