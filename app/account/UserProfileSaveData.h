#pragma once
// The local profile record of the account save set.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/common/ISaveDatable.h"
#include "app/common/ItemStack.h"
#include "engine/platform/DateTime.h"

namespace Vexor::Drivora2 {

/// "/userprofile.json": the profile as this device keeps it, with the save revision, the week's
/// cups and the player's level.
class UserProfileSaveData : public OtherModules::Common::ISaveDatable {
public:
    /// The record of the file, else a new record given Create().
    static UserProfileSaveData Load();
    /// sr + 1, then writes the file (always); the record is clean once written.
    void Save() override;
    /// ResetExpChange() (its write left to the Save() that follows Init in the set's start-up, its
    /// revision counted), then the weekly check.
    void Init() override;
    /// A random 16-character profile id, level 1, the default rating; marked changed.
    void Create() override;

    /// Sets the name and tells the typed bus (OnProfileUserChanged); marks changed, saves when asked.
    void SetUserName(const std::string& name, bool saveImmediately);
    /// Sets the selected car; marks changed, saves when asked.
    void SetSelectedCarID(std::int32_t id, bool saveImmediately);
    /// cup = result (0 when negative) and tcup = topResult, raised to cup when below it; tells
    /// the typed bus (OnCupChanged: previous, new and top cups); marks changed, saves when asked.
    void SyncCup(std::int32_t result, std::int32_t topResult, bool saveImmediately);
    /// Adds experience; reaching the next level's total raises lv by one (at most one per call).
    /// Remembers the previous level and experience, tells the typed bus (OnProfileUserChanged);
    /// marks changed, saves when asked.
    void SetExp(std::int64_t bonus, bool saveImmediately);
    /// The last experience change has been shown: PreExp and PreLevel follow exp and lv; saves.
    void ResetExpChange();
    /// Adds to the rating; marks changed, saves when asked.
    void SyncMMR(std::int32_t changeValue, bool saveImmediately);
    /// Adds cups, raising tcup to cup when below it; saves when asked.
    void PlusTrophy(std::int64_t trophy, bool saveImmediately);
    /// The weekly reset: once the trusted time passes the reset moment, the week's cups go to 0,
    /// the trophy road's claims are cleared and the moment becomes the next local Monday 00:00.
    void checkNewWeekly();

    const std::optional<std::string>& ProfileID() const { return pid; }
    std::int32_t SaveRevision() const { return sr; }
    const std::optional<std::string>& UserName() const { return un; }
    const std::optional<std::string>& LoginUserID() const { return lgid; }
    std::int32_t SelectCarID() const { return scid; }
    std::int64_t Trophy() const { return cup; }
    std::int64_t HighestTrophy() const { return tcup; }
    std::int32_t Level() const { return lv; }
    void SetLevel(std::int32_t level) { lv = level; }
    std::int64_t Exp() const { return exp; }
    void SetExpValue(std::int64_t value) { exp = value; }
    std::int32_t MMR() const { return mmr; }
    std::int32_t TopLeaderBoard() const { return tleaderboard; }
    void SetTopLeaderBoard(std::int32_t position) { tleaderboard = position; }
    bool IsPurchased() const { return ip; }
    void SetIsPurchased(bool purchased) { ip = purchased; }
    /// UTC moment of the last weekly check.
    const Engine::DateTime& LastCheckTime() const { return lastCheckTime; }
    /// The next weekly reset, 00:00 of a local Monday.
    const Engine::DateTime& ResetTimeWeekly() const { return resetTimeWeekly; }
    void SetResetTimeWeekly(const Engine::DateTime& moment) { resetTimeWeekly = moment; }
    /// The level and experience before the last change, and whether it is still to be shown.
    std::int32_t PreLevel() const { return preLevel; }
    std::int64_t PreExp() const { return preExp; }
    bool IsExpChanged() const { return isExpChanged; }
    /// Rewards of the last level-up, for the level-up popup.
    std::vector<ItemStack>& LevelupRewards() { return levelupRewards; }
    /// True once the record changed since it was written.
    bool IsDirty() const { return isDirty; }

    static void Fields(auto& self, auto&& field) {
        field("pid", self.pid);
        field("sr", self.sr);
        field("un", self.un);
        field("lgid", self.lgid);
        field("scid", self.scid);
        field("cup", self.cup);
        field("tcup", self.tcup);
        field("lv", self.lv);
        field("exp", self.exp);
        field("mmr", self.mmr);
        field("tleaderboard", self.tleaderboard);
        field("LastCheckTime", self.lastCheckTime);
        field("ResetTimeWeekly", self.resetTimeWeekly);
        field("ip", self.ip);
    }

private:
    void Changed(bool saveImmediately);

    std::optional<std::string> pid;
    std::int32_t sr = 0;
    std::optional<std::string> un;
    std::optional<std::string> lgid;
    std::int32_t scid = 0;
    std::int64_t cup = 0;
    std::int64_t tcup = 0;
    std::int32_t lv = 0;
    std::int64_t exp = 0;
    std::int32_t mmr = 0;
    std::int32_t tleaderboard = 0;
    Engine::DateTime lastCheckTime;
    Engine::DateTime resetTimeWeekly;
    bool ip = false;

    bool isDirty = false;
    std::int32_t preLevel = 0;
    std::int64_t preExp = 0;
    std::vector<ItemStack> levelupRewards;
    bool isExpChanged = false;
};

}  // namespace Vexor::Drivora2
