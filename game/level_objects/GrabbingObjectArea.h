#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GrabbingObject;

// A trigger volume under a GrabbingObject: the first kayak part to enter it
// is grabbed at once, whatever the object was doing.
class GrabbingObjectArea : public engine::Behaviour {
public:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    bool IsUsed() const { return m_used; }

private:
    engine::Ref<GrabbingObject> m_grabbingObject;
    bool m_used = false;
};
