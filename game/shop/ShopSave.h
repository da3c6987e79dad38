#pragma once

#include "game/save/GameSave.h"
#include "game/shop/CustomBoat.h"
#include "game/shop/CustomHelmet.h"
#include "game/shop/CustomPaddle.h"

// GameSave's forms for the catalogue items themselves. An item is stored
// under its Name, so a template and every copy made of it answer alike.
namespace GameSave {

inline void SaveOwnedBoat(const CustomBoat& boat) {
    SaveOwnedBoat(boat.Name());
}
inline bool OwnsBoat(const CustomBoat& boat) {
    return OwnsBoat(boat.Name());
}
inline void SetCurrentBoat(const CustomBoat& boat) {
    SetCurrentBoat(boat.Name());
}

inline void SaveOwnedHelmet(const CustomHelmet& helmet) {
    SaveOwnedHelmet(helmet.Name());
}
inline bool OwnsHelmet(const CustomHelmet& helmet) {
    return OwnsHelmet(helmet.Name());
}
inline void SetCurrentHelmet(const CustomHelmet& helmet) {
    SetCurrentHelmet(helmet.Name());
}

inline void SaveOwnedPaddle(const CustomPaddle& paddle) {
    SaveOwnedPaddle(paddle.Name());
}
inline bool OwnsPaddle(const CustomPaddle& paddle) {
    return OwnsPaddle(paddle.Name());
}
inline void SetCurrentPaddle(const CustomPaddle& paddle) {
    SetCurrentPaddle(paddle.Name());
}

}  // namespace GameSave
