#pragma once

namespace engine {

class Collider;
class GameObject;

struct Collision {
    Collider* collider = nullptr;      // the collider touched
    GameObject* gameObject = nullptr;  // its object
};

}  // namespace engine
