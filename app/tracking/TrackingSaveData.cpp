/*
 * Loads, resets and writes the device's tracking record, and uses a flag in it to report the first
 * game open once.
 */
#include "app/tracking/TrackingSaveData.h"

#include "app/common/SaveFile.h"
#include "app/common/UserDataPathConfig.h"
#include "app/time/GlobalTime.h"
#include "app/tracking/VexorTracking.h"

namespace Vexor::Drivora2 {

TrackingSaveData TrackingSaveData::Load() {
    return SaveFile::LoadOrCreate<TrackingSaveData>("USER_TRACKING_FILE", UserDataPathConfig::USER_TRACKING_FILE);
}

void TrackingSaveData::Save() { SaveFile::SaveInBatch(*this, UserDataPathConfig::USER_TRACKING_FILE); }

void TrackingSaveData::Init() {
    // The flag is set in memory here and reaches the file with a later Save().
    if (ioaft) return;
    VexorTracking::Instance().LogFirstGameOpen();
    ioaft = true;
}

void TrackingSaveData::Create() {
    LastSessionFuel = 0;
    LastSessionTime = 0.0f;
    LogFPS = LogFirstIAP = false;
    LastDayLoginTime = GlobalTime::GetTime();
    DayPlayed = 0;
    ioaft = iomft = false;
    // Index 0 is a real chapter or track, so -1 marks "none".
    sci = sti = -1;
}

}  // namespace Vexor::Drivora2
