/*
 * Provides the shared base for physics tests: helpers that build named objects with colliders, a
 * way to advance by whole physics steps, and a component that records contact events. A test
 * builds its scene, attaches an EventLog where it wants to listen, calls Steps and then reads the
 * log. The helpers return references to engine objects, valid until those are destroyed.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

namespace testsupport {

// A running engine with the standard modules, physics among them; each
// Steps(n) runs n frames of exactly one fixed step.
class PhysicsFixture : public EngineFixture {
protected:
    // The frame time equals the fixed step, so event counts can be predicted: Steps(50) is one
    // simulated second.
    void Steps(int count) { Frames(count, kStep); }

    static engine::GameObject& Object(const std::string& name, const engine::Vector3& position) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.transform().SetPosition(position);
        return object;
    }

    // A ball that falls freely unless the test changes its body.
    static engine::Rigidbody& Ball(const std::string& name, const engine::Vector3& position,
                                   float radius = 0.5f) {
        engine::GameObject& object = Object(name, position);
        object.AddComponent<engine::SphereCollider>().SetRadius(radius);
        return object.AddComponent<engine::Rigidbody>();
    }

    // Adds no Rigidbody, so the box stays put unless its transform is moved. `size` is the full
    // edge length: 1 reaches 0.5 to each side.
    static engine::BoxCollider& Box(const std::string& name, const engine::Vector3& position,
                                    const engine::Vector3& size) {
        auto& box = Object(name, position).AddComponent<engine::BoxCollider>();
        box.SetSize(size);
        return box;
    }

    static constexpr float kStep = 0.02f;
};

// Writes down every physics event its object receives.
class EventLog : public engine::Component {
public:
    // The name after the verb is the other collider's, so tests look for texts such as "enter
    // kayak".
    void OnTriggerEnter(engine::Collider& other) override { events.push_back("enter " + other.name()); }
    void OnTriggerStay(engine::Collider& other) override { events.push_back("stay " + other.name()); }
    void OnTriggerExit(engine::Collider& other) override { events.push_back("exit " + other.name()); }
    // Kept apart from the trigger events, so a test can check that one kind came and the other did
    // not.
    void OnCollisionEnter(const engine::Collision& collision) override { collisions.push_back(collision); }

    // Matches the whole text, so "enter gate" does not count "enter gate2".
    size_t Count(const std::string& event) const {
        return static_cast<size_t>(std::count(events.begin(), events.end(), event));
    }

    std::vector<std::string> events;
    std::vector<engine::Collision> collisions;
};

}  // namespace testsupport
