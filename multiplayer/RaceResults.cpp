/*
 * Builds the ranked result list of a finished race and turns it into its two outgoing forms.
 * CalFinalList merges finishers, unfinished racers and the remaining users into one list and fixes
 * place, win flag and score from the row positions. EndGameObject and LeaderboardBody only copy
 * these values out, so they need rows that CalFinalList has already ranked.
 */
#include "multiplayer/RaceResults.h"

#include <algorithm>

#include "netformat/NWArray.h"

namespace Vexor::Drivora2 {
namespace {

bool HasRow(const std::vector<LBInGame>& rows, std::uint64_t id) {
    return std::any_of(rows.begin(), rows.end(), [id](const LBInGame& row) { return row.uid == id; });
}

bool IsSpectator(const UserTable& dicCache, std::uint64_t id) {
    const DataGameNetwork* record = dicCache.Find(id);
    return record && record->isSpectator;
}

}  // namespace

std::int32_t ConfigRanking::GetValueChangeRank(int place, int count) {
    if (count < 2 || place < 1 || place > count) return 0;
    // Last place is tested before the top-three rule: with 3 racers, place 3 gets -2 here, not 4 -
    // 3 = 1.
    if (place == count) return -2;
    if (count == 2) return 2;
    if (place <= 3) return 4 - place;
    return place == count - 1 ? -1 : 0;
}

std::vector<LBInGame> CalFinalList(std::vector<LBInGame> finishers, const std::vector<std::uint64_t>& byProgress,
                                   const UserTable& dicCache) {
    // Only the time is compared, so a finisher must carry a real time: one still at -1 would sort
    // ahead of them all.
    std::stable_sort(finishers.begin(), finishers.end(), [](const LBInGame& a, const LBInGame& b) { return a.time < b.time; });
    std::vector<LBInGame> rows = std::move(finishers);
    const auto append = [&](std::uint64_t id) {
        // The row test keeps an id from appearing twice when it is in several sources; the first
        // source to add it decides its position and time.
        if (!HasRow(rows, id) && !IsSpectator(dicCache, id)) rows.push_back({id, -1.0f, EGameResult::None, 0, 0});
    };
    for (const std::uint64_t id : byProgress) append(id);
    for (const auto& [id, record] : dicCache) append(id);
    const int n = static_cast<int>(rows.size());
    // Integer division rounds down: 5 rows give 2 winners, 3 rows give 1, a single row gives 0.
    const int winners = n < 6 ? n / 2 : 3;
    for (int i = 0; i < n; ++i) {
        LBInGame& row = rows[static_cast<std::size_t>(i)];
        row.result = i < winners ? EGameResult::Win : EGameResult::Lose;
        row.Score = ConfigRanking::GetValueChangeRank(i + 1, n);
        row.order = i + 1;
    }
    return rows;
}

std::shared_ptr<TQNetwork::Entities::Data::NWObject> EndGameObject(const std::vector<LBInGame>& rows) {
    auto list = TQNetwork::Entities::Data::NWArray::NewInstance();
    for (const LBInGame& row : rows) {
        auto entry = TQNetwork::Entities::Data::NWObject::NewInstance();
        entry->PutULong("uid", row.uid);
        entry->PutFloat("time", row.time);
        entry->PutInt("result", static_cast<std::int32_t>(row.result));
        entry->PutInt("score", row.Score);
        list->AddNWObject(entry);
    }
    auto message = TQNetwork::Entities::Data::NWObject::NewInstance();
    message->PutNWArray("lst", list);
    return message;
}

Engine::Json LeaderboardBody(int chapter, const std::vector<LBInGame>& rows, const UserTable& dicCache, bool isRank) {
    Engine::Json board = Engine::Json::array();
    for (const LBInGame& row : rows) {
        const DataGameNetwork* record = dicCache.Find(row.uid);
        Engine::Json entry = Engine::Json::object();
        entry["score"] = row.Score;
        // A row can outlive its user's record, so both the record and its optional uid are tested
        // before the dereference.
        entry["uid"] = record && record->uid ? *record->uid : std::string();
        entry["win"] = static_cast<int>(row.result);
        entry["order"] = row.order;
        board.push_back(std::move(entry));
    }
    Engine::Json body = Engine::Json::object();
    body["chapter"] = chapter;
    body["leaderboard"] = std::move(board);
    body["isRank"] = isRank;
    return body;
}

}  // namespace Vexor::Drivora2
