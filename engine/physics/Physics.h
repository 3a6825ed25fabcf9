#pragma once
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/physics/Collision.h"

namespace engine {

class Collider;
class Rigidbody;
class World;
class GameObject;

// Analytic physics made for this game: bodies released to gravity fall and rest on solid shapes
// below them; bodies that report contacts are told of each new touch of a solid collider.
class Physics {
public:
    static constexpr float kGravity = 9.81f;

    void step(World& world, float frameTime);

    void add(Collider* collider);
    void remove(Collider* collider);
    void add(Rigidbody* body);
    void remove(Rigidbody* body);

    // True when the two colliders overlap now (tests and the contact pass use it).
    static bool touching(const Collider& sphere, const Collider& other);

private:
    struct Contacts {
        Rigidbody* body;
        std::vector<const Collider*> touching;  // a handful at most
    };
    struct Bounds {
        Collider* collider;
        Vec3 center;
        float radius;
        float bottom;  // world y extent
        float top;
        bool falling;
    };
    // Solid active colliders with their world bounds, gathered once a frame; refresh updates the
    // ones that fell since.
    void gatherSolids();
    void refreshFallen();
    void fall(Rigidbody& body, float frameTime);
    void reportContacts(Rigidbody& body, std::vector<std::pair<GameObject*, Collision>>& events);
    Contacts& contactsOf(Rigidbody* body);

    std::vector<Collider*> colliders_;
    std::vector<Bounds> solids_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Contacts> contacts_;
    std::vector<std::pair<GameObject*, Collision>> events_;
    std::vector<std::pair<GameObject*, Collision>> delivering_;
    std::vector<const Collider*> touchingNow_;
    std::vector<Rigidbody*> bodiesNow_;
};

}  // namespace engine
