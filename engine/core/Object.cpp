/*
 * Ties each object's life flag to its lifetime and holds the static operations that destroy, keep,
 * instantiate and find objects. Destroy passes a request to the engine's registry, while
 * Instantiate builds a copy from its prefab before returning. Copying an existing object goes back
 * to the prefab it came from.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"

namespace engine {

Object::Object() : m_life(new LifeFlag) {}

Object::~Object() {
    // The flag can outlive the object while a Ref still holds it, so it must read false before
    // this claim is released.
    m_life->alive = false;
    LifeFlag::Release(m_life);
}

void Object::MarkDead() {
    m_life->alive = false;
}

void Object::Destroy(GameObject& object) {
    Engine::Get().objects().RequestDestroy(object);
}

void Object::Destroy(Component& component) {
    Engine::Get().objects().RequestDestroy(component);
}

void Object::DontDestroyOnLoad(GameObject& object) {
    // The whole tree moves, because only its root is listed in a scene.
    GameObject& root = object.transform().root().gameObject();
    Scene& surviving = Engine::Get().scenes().surviving();
    if (root.m_scene == &surviving) {
        return;
    }
    root.m_scene->RemoveRoot(root);
    root.m_scene = &surviving;
    surviving.AddRoot(root);
}

GameObject& Object::Instantiate(const Prefab& prefab) {
    return Instantiate(prefab, Vector3::zero, Quaternion::identity, nullptr);
}

GameObject& Object::Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    GameObject& root =
        parent ? GameObject::Create(prefab.name(), *parent) : GameObject::Create(prefab.name());
    // Inactive while it is built, so components added by Build wait for Awake and OnEnable until
    // the copy is complete and in position.
    root.SetActive(false);
    root.m_prefab = &prefab;
    try {
        prefab.Build(root);
    } catch (const std::exception& error) {
        // The caller still gets an object, holding whatever Build added before it threw.
        Log::Error("Building prefab '" + prefab.name() + "' failed: " + error.what());
    }
    root.transform().SetPositionAndRotation(position, rotation);
    root.SetActive(true);
    return root;
}

GameObject& Object::Instantiate(const GameObject& original, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    if (original.prefab() != nullptr) {
        // Built afresh, so changes made to the original since its own creation are not carried
        // over.
        return Instantiate(*original.prefab(), position, rotation, parent);
    }
    Log::Error("Cannot copy '" + original.name() + "': it was not made from a prefab");
    GameObject& empty =
        parent ? GameObject::Create(original.name(), *parent) : GameObject::Create(original.name());
    empty.transform().SetPositionAndRotation(position, rotation);
    return empty;
}

void Object::VisitLoadedRoots(const std::function<bool(GameObject&)>& visit) {
    SceneManager& scenes = Engine::Get().scenes();
    for (Scene* scene : {&scenes.active(), &scenes.surviving()}) {
        // The size is read on each pass, so the index stays in range if a visit adds or removes
        // roots.
        for (size_t i = 0; i < scene->roots().size(); ++i) {
            if (!visit(*scene->roots()[i])) {
                return;
            }
        }
    }
}

}  // namespace engine
