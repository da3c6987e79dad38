#include "game/kayak/PlayerFX.h"

#include "game/kayak/Player.h"
#include "game/kayak/PlayerAnimationProxy.h"

void PlayerFX::Initialize() {
    Player* player = Player::Instance();
    if (player != nullptr && player->AnimProxy) {
        m_paddlePosLeft = player->AnimProxy->PaddlePosLeft;
        m_paddlePosRight = player->AnimProxy->PaddlePosRight;
    }
}
