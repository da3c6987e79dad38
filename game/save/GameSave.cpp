#include "game/save/GameSave.h"

#include "engine/core/Log.h"
#include "game/save/Save.h"
#include "game/save/SaveKeys.h"
#include "game/shop/CustomBoat.h"
#include "game/shop/CustomHelmet.h"
#include "game/shop/CustomPaddle.h"

using Quill::Save;

int GameSave::GetCoins() {
    return Save::GetInt(SaveKeys::CoinCount);
}

void GameSave::AddCoins(int count) {
    Save::SetInt(SaveKeys::CoinCount, GetCoins() + count);
}

void GameSave::DeductCoins(int count) {
    Save::SetInt(SaveKeys::CoinCount, GetCoins() - count);
}

void GameSave::SetLastOpenedLevelIndex(int index) {
    Save::SetInt(SaveKeys::LastOpenedLevelIndex, index);
}

int GameSave::GetLastOpenedLevelIndex() {
    return Save::GetInt(SaveKeys::LastOpenedLevelIndex);
}

void GameSave::SaveOwnedBoat(const CustomBoat& boat) {
    Save::SetBool(SaveKeys::OwnsBoat(boat.Name()), true);
}

bool GameSave::OwnsBoat(const CustomBoat& boat) {
    return Save::GetBool(SaveKeys::OwnsBoat(boat.Name()), false);
}

void GameSave::SetCurrentBoat(const CustomBoat& boat) {
    Save::SetString(SaveKeys::CurrentBoat, boat.Name());
}

std::string GameSave::CurrentBoat() {
    return Save::GetString(SaveKeys::CurrentBoat);
}

void GameSave::SaveOwnedHelmet(const CustomHelmet& helmet) {
    Save::SetBool(SaveKeys::OwnsHelmet(helmet.Name()), true);
}

bool GameSave::OwnsHelmet(const CustomHelmet& helmet) {
    return Save::GetBool(SaveKeys::OwnsHelmet(helmet.Name()), false);
}

void GameSave::SetCurrentHelmet(const CustomHelmet& helmet) {
    Save::SetString(SaveKeys::CurrentHelmet, helmet.Name());
}

std::string GameSave::CurrentHelmet() {
    return Save::GetString(SaveKeys::CurrentHelmet);
}

void GameSave::SaveOwnedPaddle(const CustomPaddle& paddle) {
    Save::SetBool(SaveKeys::OwnsPaddle(paddle.Name()), true);
}

bool GameSave::OwnsPaddle(const CustomPaddle& paddle) {
    return Save::GetBool(SaveKeys::OwnsPaddle(paddle.Name()), false);
}

void GameSave::SetCurrentPaddle(const CustomPaddle& paddle) {
    Save::SetString(SaveKeys::CurrentPaddle, paddle.Name());
}

std::string GameSave::CurrentPaddle() {
    return Save::GetString(SaveKeys::CurrentPaddle);
}

bool GameSave::IsFirstLaunch() {
    return Save::GetBool(SaveKeys::IsFirstLaunch, true);
}

void GameSave::FirstLaunch() {
    if (!IsFirstLaunch()) {
        return;
    }
    Save::SetBool(SaveKeys::IsFirstLaunch, false);
    engine::Log::Info("First launch initialized.");
}

bool GameSave::HasLaunchedGameBefore() {
    return Save::GetBool(SaveKeys::HasLaunchedGameBefore);
}

void GameSave::SetLaunchedGameBefore() {
    Save::SetBool(SaveKeys::HasLaunchedGameBefore, true);
}

bool GameSave::IsTutorialFinished() {
    return Save::GetBool(SaveKeys::TutorialFinished);
}

void GameSave::SetTutorialFinished() {
    Save::SetBool(SaveKeys::TutorialFinished, true);
}

bool GameSave::IsPaddlingInverted() {
    return Save::GetBool(SaveKeys::PaddlingInverted);
}

void GameSave::SetPaddlingInverted(bool inverted) {
    Save::SetBool(SaveKeys::PaddlingInverted, inverted);
}

bool GameSave::IsHapticsEnabled() {
    return Save::GetBool(SaveKeys::HapticsEnabled, true);
}

void GameSave::SetHapticsEnabled(bool enabled) {
    Save::SetBool(SaveKeys::HapticsEnabled, enabled);
}

bool GameSave::FriendsPreferred() {
    return Save::GetBool(SaveKeys::FriendsPreferred);
}

void GameSave::SetFriendsPreferred(bool preferred) {
    Save::SetBool(SaveKeys::FriendsPreferred, preferred);
}

void GameSave::AddGameRound() {
    Save::SetInt(SaveKeys::GameRoundsPlayed, GameRoundsPlayed() + 1);
}

int GameSave::GameRoundsPlayed() {
    return Save::GetInt(SaveKeys::GameRoundsPlayed);
}

bool GameSave::HasAskedForReview() {
    return Save::GetBool(SaveKeys::HasAskedForReview);
}

void GameSave::SetAskedForReview() {
    Save::SetBool(SaveKeys::HasAskedForReview, true);
}

bool GameSave::HasAddedFriend() {
    return Save::GetBool(SaveKeys::HasAddedFriend);
}

void GameSave::SetAddedFriend() {
    Save::SetBool(SaveKeys::HasAddedFriend, true);
}
