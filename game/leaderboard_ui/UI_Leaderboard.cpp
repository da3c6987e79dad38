/*
 * Builds a level's leaderboard rows and handles requests for the ghosts on them. Initialize clears
 * the list and picks a source; the service, the cache, the offline board and the player's lone row
 * all end in PopulateList, which makes the rows, stacks them and scrolls to the player. Service
 * answers come later through callbacks that first check that the list still exists. LoadGhost
 * takes a separate path: it puts the ghost into Replay and reports through the static events.
 */
#include "game/leaderboard_ui/UI_Leaderboard.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ghost_data/Replay.h"
#include "game/save/GameSave.h"
#include "game/social/Ghost.h"
#include "game/social/Social.h"
#include "game/ui/UI_Generic.h"

namespace {

constexpr float kSeparatorDelay = 0.1f;  // seconds of game time
constexpr const char* kGhostFailedNotice = "Failed to load ghost. Try another one!";

engine::RectTransform& RectOf(engine::GameObject& object) {
    return engine::RectTransform::Of(object);
}

}  // namespace

void UI_Leaderboard::Awake() {
    m_bgImage = gameObject().GetComponent<engine::Image>();
}

void UI_Leaderboard::Initialize(LevelData& levelData, Leaderboard::Type lbType, bool showGhost,
                                bool useCache) {
    ClearList();
    // Set before a source is chosen, because the Fill methods and ShowOffline use m_levelData
    // without testing it.
    m_levelData = &levelData;
    // Kept for ShowOffline, which is not told the scope.
    m_scope = lbType;
    m_showGhost = showGhost && QuillSocial::Social::IsInitialized();
    m_loadingIndicator = gameObject().GetComponentInChildren<LoadingIndicator>(true);
    if (m_loadingIndicator) {
        m_loadingIndicator->SetEnabled(true);
    }
    const bool online = QuillSocial::Social::IsInitialized();
    if (lbType == Leaderboard::Type::Friends) {
        // The service is asked for friends only when a fresh list is wanted, a friend has been
        // added and the service is ready. Otherwise the cache serves, and with no cache the player
        // stands alone instead of the offline board.
        if (!useCache && GameSave::HasAddedFriend() && online) {
            FillFromService(lbType);
        } else if (std::optional<Leaderboard> cached =
                       Leaderboard::FromCache(levelData.LeaderboardID, lbType)) {
            PopulateList(*cached, lbType);
        } else {
            FillWithPlayerAlone();
        }
    } else if (useCache || !online) {
        FillFromCache(lbType);
    } else {
        FillFromService(lbType);
    }
}

void UI_Leaderboard::SetActive(bool active) {
    if (m_bgImage) {
        m_bgImage->SetEnabled(active);
    }
    if (m_listParent) {
        m_listParent->gameObject().SetActive(active);
    }
}

void UI_Leaderboard::LoadGhost(const PlayerData& playerData) {
    if (!m_levelData) {
        return;
    }
    SetGhostButtonsEnabled(false);
    OnGhostRequested.Raise();
    engine::Ref<UI_Leaderboard> self = this;
    // The success callback holds the level rather than this list, so the ghost is stored and
    // announced even if the list is gone by then.
    engine::Ref<LevelData> level = m_levelData;
    const std::string nick = playerData.Nick;
    QuillSocial::Ghost::Get(
        m_levelData->LeaderboardID, playerData.GetUserName(),
        [level, nick](const QuillSocial::Success& answer) {
            Replay::Ghost = GhostData::FromJSON(answer.data["data"]);
            // Replay is filled before OnGhostReady is raised, since its listener starts the level
            // with that ghost.
            Replay::Nick = nick;
            if (level) {
                OnGhostReady.Raise(*level);
            }
        },
        [self](const QuillSocial::Error& error) {
            if (self) {
                // Only a failure gives the ghost buttons back; after a success the level is about
                // to start.
                self->SetGhostButtonsEnabled(true);
            }
            OnGhostFailed.Raise();
            if (UI_Generic* generic = UI_Generic::Instance()) {
                generic->PopupNotification(kGhostFailedNotice);
            }
            engine::Log::Error(error.message);
        });
}

void UI_Leaderboard::SnapToSelf() {
    if (gameObject().activeInHierarchy()) {
        StartSequence(ScrollToPlayerSequence());
    }
}

void UI_Leaderboard::ClearList() {
    for (const engine::Ref<UI_LeaderboardItem>& item : m_listItems) {
        if (item) {
            Destroy(item->gameObject());
        }
    }
    m_listItems.clear();
}

void UI_Leaderboard::FillFromService(Leaderboard::Type lbType) {
    // Stamped when the request goes out, so a request that fails counts as a refresh too.
    m_levelData->SetRefreshTimeStamp(engine::Time::timeSinceLevelLoad());
    engine::Ref<UI_Leaderboard> self = this;
    Leaderboard::FromAPI(
        m_levelData->LeaderboardID, lbType,
        [self](const Leaderboard& leaderboard, Leaderboard::Type type) {
            if (self) {
                self->PopulateList(leaderboard, type);
            }
        },
        [self](const QuillSocial::Error&, Leaderboard::Type) {
            if (self) {
                self->ShowOffline();
            }
        });
}

void UI_Leaderboard::FillFromCache(Leaderboard::Type lbType) {
    if (std::optional<Leaderboard> cached = Leaderboard::FromCache(m_levelData->LeaderboardID, lbType)) {
        PopulateList(*cached, lbType);
    } else {
        ShowOffline();
    }
}

void UI_Leaderboard::FillWithPlayerAlone() {
    const float best = Leaderboard::GetPlayerHighscore(m_levelData->LeaderboardID);
    // Rank 0 keeps PopulateList from adding a separator, as one shown row is not fewer than 0.
    const LeaderboardPlayerData player(PlayerData::PlayerNick(), 0, Leaderboard::ConvertTimeToScore(best),
                                       PlayerData::PlayerDiscriminator(), PlayerData::PlayerUUID());
    PopulateList(Leaderboard(m_levelData->LeaderboardID, std::span(&player, 1)), Leaderboard::Type::Friends);
}

void UI_Leaderboard::ShowOffline() {
    // Switched off before the rows are made, because MakeItem passes this flag to each of them.
    m_showGhost = false;
    PopulateList(Leaderboard::FromDummy(m_levelData->LeaderboardID), m_scope);
}

// At most kMaxListedRows rows from the top, and the player's row wherever it
// stands, so an answer of any length shows a list of the service's length.
void UI_Leaderboard::PopulateList(const Leaderboard& leaderboard, Leaderboard::Type lbType) {
    if (m_loadingIndicator) {
        m_loadingIndicator->SetEnabled(false);
    }
    // Raised before the rows exist, so a listener can rely on the board it is given but not on
    // items().
    OnRowsShown.Raise(leaderboard, lbType);
    int playerRank = 0;
    int playerIndex = 0;
    bool playerShown = false;
    int shown = 0;
    // Read once: the stored name costs a store read, and a board may be long.
    const std::string player = PlayerData::PlayerUsername();
    for (const LeaderboardPlayerData& row : leaderboard.Data) {
        // Only the first match counts as the player's row; a repeated username further down is
        // treated like any other row.
        const bool isPlayer = !playerShown && PlayerData::GetUsername(row) == player;
        // Skips rather than stops, because the player may stand further down. With a limit of 10
        // and the player in row 25, rows 1 to 10 are listed, 11 to 24 are passed over and the
        // player becomes the eleventh row.
        if (!isPlayer && shown >= kMaxListedRows) {
            continue;
        }
        if (isPlayer) {
            playerShown = true;
            playerRank = row.Rank;
            // The index in the shown list, not the rank, since the scroll position depends on the
            // rows actually listed.
            playerIndex = shown;
            MakeItem(UI_LeaderboardItem::Type::Player, row);
        } else {
            MakeItem(shown % 2 == 0 ? UI_LeaderboardItem::Type::Even : UI_LeaderboardItem::Type::Odd, row);
        }
        ++shown;
        // Once the list is full and the player found, the rest of the board cannot add a row.
        if (playerShown && shown >= kMaxListedRows) {
            break;
        }
    }
    // Fewer rows than the player's rank means some were left out above them: 11 shown with rank 25
    // needs a separator, while 11 shown with rank 11 leaves no gap.
    if (shown < playerRank) {
        PlaceSeparator();
    }
    if (lbType == Leaderboard::Type::Friends && m_buttonAddFriend && shown > 2) {
        m_buttonAddFriend->SetActive(false);
    }
    // A single row would divide by zero. With 11 rows, index 0 gives 1 (top), index 5 gives 0.5
    // and index 10 gives 0 (bottom).
    if (shown > 1) {
        m_playerListPos = 1.0f - static_cast<float>(playerIndex) / static_cast<float>(shown - 1);
    }
    // Stacking sets the content's height, which the scroll to the player's row depends on, so it
    // comes first.
    ArrangeRows();
    SnapToSelf();
}

void UI_Leaderboard::MakeItem(UI_LeaderboardItem::Type type, const LeaderboardPlayerData& row) {
    if (m_leaderboardItem == nullptr || !m_listParent) {
        return;
    }
    engine::GameObject& object = Instantiate(*m_leaderboardItem, engine::Vector3::zero,
                                             engine::Quaternion::identity, &m_listParent->transform());
    object.transform().SetLocalScale(engine::Vector3::one);
    auto* item = object.GetComponent<UI_LeaderboardItem>();
    if (item == nullptr) {
        engine::Log::Error("The leaderboard row template '" + m_leaderboardItem->name() +
                           "' has no UI_LeaderboardItem on its root; add one");
        // The faulty object is removed and never enters m_listItems, so ArrangeRows leaves no
        // space for it.
        Destroy(object);
        return;
    }
    item->Initialize(type, row, m_showGhost);
    m_listItems.emplace_back(item);
}

void UI_Leaderboard::PlaceSeparator() {
    // Made once and kept in m_separator; ClearList does not remove it, so later fills reuse it.
    if (!m_separator && m_separatorItem != nullptr && m_listParent) {
        engine::GameObject& separator = Instantiate(*m_separatorItem, engine::Vector3::zero,
                                                    engine::Quaternion::identity, &m_listParent->transform());
        separator.transform().SetLocalScale(engine::Vector3::one);
        m_separator = &separator;
    }
    if (gameObject().activeInHierarchy()) {
        StartSequence(SeparatorSequence());
    } else {
        m_separatorPlaced = true;  // nothing to wait for on a list nobody sees
    }
}

// Rows one under the other from the content's top, in list order, with the
// separator after the listed rows once it is moved there (last until then).
void UI_Leaderboard::ArrangeRows() {
    if (!m_listParent) {
        return;
    }
    // With 11 rows and a limit of 10 a placed separator goes in at index 10, just before the
    // player's row. A shorter list puts it at the end.
    const size_t separatorAt =
        m_separatorPlaced ? std::min<size_t>(kMaxListedRows, m_listItems.size()) : m_listItems.size();
    float y = 0.0f;
    const auto stack = [&y](engine::GameObject& object) {
        engine::RectTransform& rect = RectOf(object);
        // Down is negative from the top anchor: objects 50 high land at 0, -50 and -100, and y
        // ends at 150 as the content's height.
        rect.anchoredPosition = {rect.anchoredPosition.x, -y};
        y += rect.sizeDelta.y;
    };
    // Runs one step past the last row so that a separator due at the end is still stacked.
    for (size_t i = 0; i <= m_listItems.size(); ++i) {
        if (i == separatorAt && m_separator) {
            stack(*m_separator);
        }
        if (i < m_listItems.size() && m_listItems[i]) {
            stack(m_listItems[i]->gameObject());
        }
    }
    m_listParent->sizeDelta = {m_listParent->sizeDelta.x, y};
}

void UI_Leaderboard::SetGhostButtonsEnabled(bool enabled) {
    for (const engine::Ref<UI_LeaderboardItem>& item : m_listItems) {
        if (item && item->m_buttonGhost) {
            item->m_buttonGhost->SetEnabled(enabled);
        }
    }
}

engine::Sequence UI_Leaderboard::SeparatorSequence() {
    co_await engine::WaitSeconds(kSeparatorDelay);
    // ArrangeRows reads this flag, so it has to be set first or the separator would stay last.
    m_separatorPlaced = true;
    ArrangeRows();
}

// Twice a frame apart: the first frame lays the new rows out, so the scroll
// view knows the content's height only from the second.
engine::Sequence UI_Leaderboard::ScrollToPlayerSequence() {
    co_await engine::NextFrame();
    if (m_scrollRect) {
        m_scrollRect->SetNormalizedPosition({0.0f, m_playerListPos});
    }
    co_await engine::NextFrame();
    if (m_scrollRect) {
        m_scrollRect->SetNormalizedPosition({0.0f, m_playerListPos});
    }
}
