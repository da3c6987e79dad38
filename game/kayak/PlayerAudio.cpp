#include "game/kayak/PlayerAudio.h"

#include "game/kayak/Player.h"
#include "game/kayak/PlayerAnimationProxy.h"

void PlayerAudio::Initialize() {
    Player* player = Player::Instance();
    if (player == nullptr || !player->AnimProxy) {
        return;
    }
    m_leftPaddle = player->AnimProxy->OnLeftPaddle.Subscribe([this] { OnPaddle(); });
    m_rightPaddle = player->AnimProxy->OnRightPaddle.Subscribe([this] { OnPaddle(); });
}

void PlayerAudio::OnDisable() {
    Player* player = Player::Instance();
    if (player != nullptr && player->AnimProxy) {
        player->AnimProxy->OnLeftPaddle.Unsubscribe(m_leftPaddle);
        player->AnimProxy->OnRightPaddle.Unsubscribe(m_rightPaddle);
    }
}
