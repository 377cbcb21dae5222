/*
 * Turns the backend's story rows into a list that is replaced as a whole, and derives the current
 * chapter from the races won.
 */
#include "app/account/StoryModeData.h"

#include <algorithm>

#include "app/account/ports/BackendServices.h"
#include "app/common/JsonFields.h"
#include "app/time/RequestGuard.h"
#include "engine/platform/Log.h"

namespace Vexor::Drivora2 {

void StoryModeData::InitData(const Engine::Json& data) {
    if (data.is_null()) {
        rows.clear();
        return;
    }
    if (!data.is_array()) throw JsonFieldError("the story rows are not an array");
    // Rows are collected aside and moved in at the end, so an exception halfway leaves the old
    // progress in place.
    std::vector<TrackRaceRow> read;
    for (const Engine::Json& row : data) {
        TrackRaceRow& r = read.emplace_back();
        r.chapter = JsonFields::Int(row, "chapter");
        r.level = JsonFields::Int(row, "level");
        r.result = JsonFields::Int(row, "result");
        r.count = JsonFields::Has(row, "count") ? JsonFields::Int(row, "count") : 0;
    }
    for (const TrackRaceRow& r : read)
        if (r.result == 0) Engine::Log::Warning("{0} {1} complete result 0", r.chapter, r.level);
    rows = std::move(read);
}

void StoryModeData::Init(std::function<void()> onDone, std::function<void(std::int32_t)> onFail) {
    auto guarded = RequestGuard::Guard("the story load", std::move(onDone), std::move(onFail));
    IBackendServices::Current().LoadStory(std::move(guarded.onDone), std::move(guarded.onFail));
}

// Rows may come in any order, and those with result 0 are ignored. Won races in chapters 1 and 2
// plus a result 0 in chapter 3 give chapter 2, so index 1.
std::int32_t StoryModeData::GetCurrentChapterIndex() const {
    std::int32_t chapter = 1;
    for (const TrackRaceRow& row : rows)
        if (row.result > 0) chapter = std::max(chapter, row.chapter);
    return chapter - 1;
}

}  // namespace Vexor::Drivora2
