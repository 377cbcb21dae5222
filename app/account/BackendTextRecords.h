#pragma once
// The account records the backend stores as JSON texts: battle pass, daily reward and offers.
// Until their features read them, each keeps the text it was given.
#include <string>

namespace Vexor::Drivora2 {

/// A record kept on the backend as one JSON text.
class BackendTextRecord {
public:
    /// Takes the record's state from a JSON text.
    void Load(const std::string& json) {
        text = json;
        isDefault = false;
    }
    /// The state the record was last loaded from.
    const std::string& Text() const { return text; }
    /// True while the record holds its defaults (never loaded, or reset).
    bool IsDefault() const { return isDefault; }

protected:
    void Clear() {
        text.clear();
        isDefault = true;
    }

private:
    std::string text;
    bool isDefault = true;
};

/// The battle pass state.
class BattlePassData : public BackendTextRecord {
public:
    /// Not bought, no level reached.
    void SetDefaultData() { Clear(); }
    /// Prepares the pass for the account set's start (its levels come with the battle pass).
    void InitData() {}
};

/// The daily login reward chain.
class DailyRewardData : public BackendTextRecord {
public:
    /// The first day of the first chain.
    void SetDefaultData() { Clear(); }
    /// Prepares the chain for the account set's start (its notifications come with the daily reward).
    void InitData() {}
};

/// The offers shown to the player.
class OfferData : public BackendTextRecord {
public:
    /// A new record keeps its constructor's state.
    void CreateNew() {}
    /// Leaves the record as it is.
    void InitData() {}
};

}  // namespace Vexor::Drivora2
