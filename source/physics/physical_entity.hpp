#pragma once
// The game object to which the physics world reports contacts. Bodies and triggers point at their entity through
// Bullet's user pointer; after each step the world calls CollideWith on both entities of every recorded contact.

#include <list>
#include <string>

namespace Physics
{
class PhysicalEntity
{
public:
    explicit PhysicalEntity(std::string const& entityType) : mEntityTypes{entityType} {}
    virtual ~PhysicalEntity() = default;
    PhysicalEntity(PhysicalEntity const&) = delete;
    PhysicalEntity& operator=(PhysicalEntity const&) = delete;

    bool IsEntityOfType(std::string const& entityType) const;
    void AddEntityType(std::string const& entityType) { mEntityTypes.push_back(entityType); }
    // The world skips contacts unless both entities are collidable.
    bool IsCollidable() const { return mIsCollidable; }
    void SetCollidable(bool collidable) { mIsCollidable = collidable; }

    // Called by the world's contact dispatch; the contact's normal, force and impulse are readable from the world
    // during the call.
    void CollideWith(PhysicalEntity const& other) { OnCollide(other); }

    virtual void OnCollide(PhysicalEntity const&) {}

private:
    std::list<std::string> mEntityTypes;
    bool mIsCollidable = false;
};
} // namespace Physics
