#pragma once
// Ids of the screens of the older registry (GUIManager).

/// Screen ids; the registry's operations take them as plain ints.
enum class GUIID : int {
    Loading = 0, StatusLobby = 1, MainLobby = 2, Garage = 3, UpgradeCar = 4, GameMode = 5, StoryChapters = 6,
    ListMisions = 7, NormalReadyPopup = 8, EasyMoneyReadyPopup = 9, BonusReward = 10, CarCondition = 11, Shop = 12,
    Quests = 13, Setting = 14, StartGame = 15, EndGame = 16, FeaturePopup = 17, ConfirmPopup = 18, CommandPopup = 19,
    SelectCarPopup = 20, Params = 21, Background = 22, ConfirmPurchase = 23, MultiplayFindMatch = 24,
    MultiplaySelectMode = 25, MultiplayCreateMatch = 26, MultiplayJoinMatch = 27, MultiplayListMatch = 28, Pause = 29,
    SettingInGame = 30, Customize = 31, DailyRewardPopup = 32, ShopPanel = 33, BuyMorePopup = 34, Introduce = 35,
    InputNamePopup = 36, CheatingPopup = 37, Downloading = 38, Login = 39, WaitWebServices = 40, MailBoxPopup = 41,
    OpenBoxPopup = 42, BoxAdsPopup = 43, Trophies = 44, Leaderboard = 45, Inventory = 46, Spectator = 47,
    ModeStoryChapter = 48, ChapterLevelGUI = 49, Wardrobe = 50,
};

/// The id as the registry takes it.
constexpr int ToInt(GUIID id) { return static_cast<int>(id); }
