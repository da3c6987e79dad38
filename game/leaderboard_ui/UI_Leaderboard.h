#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/leaderboard_ui/UI_LeaderboardItem.h"
#include "game/leaderboards/Leaderboard.h"
#include "game/progress/LevelData.h"
#include "game/ui/LoadingIndicator.h"

// One scrolling list of a level's leaderboard, global or friends. It picks
// where its rows come from (the service, the device's cache or the offline
// board), lays them out one under the other with the player's row
// highlighted, and scrolls that row into view. On the map a row's ghost can
// be raced; the map answers the events below, which this screen cannot call.
class UI_Leaderboard : public engine::Behaviour {
public:
    // Rows listed at most, whatever an answer holds: the service's own
    // length, plus the player's row when it lies further down.
    static constexpr int kMaxListedRows = Leaderboard::kRowsRequested;

    // A ghost was asked for: the map's play button waits.
    static inline engine::Event<> OnGhostRequested;
    // The ghost of another player is in Replay; the map starts the level.
    static inline engine::Event<LevelData&> OnGhostReady;
    // The ghost could not be had: the map's play button is usable again.
    static inline engine::Event<> OnGhostFailed;
    // A list was filled with a board's rows, from the service or its cache.
    static inline engine::Event<const Leaderboard&, Leaderboard::Type> OnRowsShown;

    void Awake() override;

    // Rebuilds the list for `levelData` from the source the scope and
    // `useCache` call for. A service answer fills it when it arrives.
    void Initialize(LevelData& levelData, Leaderboard::Type lbType, bool showGhost, bool useCache);
    // Shows or hides the background and the rows.
    void SetActive(bool active);
    // Asks for the level's ghost of the row's player and races it.
    void LoadGhost(const PlayerData& playerData);
    // Scrolls the player's row into view.
    void SnapToSelf();

    const std::vector<engine::Ref<UI_LeaderboardItem>>& items() const { return m_listItems; }
    engine::GameObject* separator() const { return m_separator.Get(); }
    // The normalized scroll target of the player's row (1 top, 0 bottom).
    float playerListPos() const { return m_playerListPos; }

    // Scene data.
    const engine::Prefab* m_leaderboardItem = nullptr;  // a row; its root holds a UI_LeaderboardItem
    const engine::Prefab* m_separatorItem = nullptr;
    engine::Ref<engine::RectTransform> m_listParent;  // top-anchored content of m_scrollRect
    engine::Ref<engine::ScrollRect> m_scrollRect;
    engine::Ref<engine::GameObject> m_buttonAddFriend;  // friends lists only; may be empty

private:
    void ClearList();
    void FillFromService(Leaderboard::Type lbType);
    void FillFromCache(Leaderboard::Type lbType);
    void FillWithPlayerAlone();
    void ShowOffline();
    void PopulateList(const Leaderboard& leaderboard, Leaderboard::Type lbType);
    void MakeItem(UI_LeaderboardItem::Type type, const LeaderboardPlayerData& row);
    void PlaceSeparator();
    void ArrangeRows();
    void SetGhostButtonsEnabled(bool enabled);
    engine::Sequence SeparatorSequence();
    engine::Sequence ScrollToPlayerSequence();

    engine::Ref<engine::GameObject> m_separator;
    bool m_separatorPlaced = false;  // moved between the listed rows and the player's
    std::vector<engine::Ref<UI_LeaderboardItem>> m_listItems;
    engine::Ref<engine::Image> m_bgImage;
    float m_playerListPos = 1.0f;
    bool m_showGhost = false;
    engine::Ref<LoadingIndicator> m_loadingIndicator;
    engine::Ref<LevelData> m_levelData;
    Leaderboard::Type m_scope = Leaderboard::Type::Global;
};
