#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// A boat of the catalogue, on its template: identity, price and handling.
class CustomBoat : public engine::Component {
public:
    // The member names are the boats' stored and shared Names.
    enum class BoatType {
        Kayak_Yellow = 0,
        Kayak_Striped = 1,
        Kayak_Long = 2,
        LifeSaver = 3,
        SUP_Board = 4,
        Log = 5,
        CastAway = 6,
        Rubber_Boat = 7,
        Rubber_Duck = 8,
        Unicorn = 9,
        Air_Mattress = 10,
        Canoe = 11,
        Banana = 12,
    };
    static constexpr int kBoatTypeCount = 13;
    static const std::string& TypeName(BoatType type);

    const std::string& Name() const { return TypeName(Type); }
    bool IsCurrent() const;

    int UnlockPrice = 0;
    BoatType Type = BoatType::Kayak_Yellow;
    engine::Ref<engine::Transform> FrontMassPoint;
    engine::Ref<engine::Transform> BackMassPoint;
    engine::Ref<engine::Transform> RightMassPoint;
    engine::Ref<engine::Transform> LeftMassPoint;
    float PaddlingAcc = 1.5f;
    float PaddlingRotAcc = 5.0f;
    float MaxAngularVel = 2.0f;
};
