/*
 * Answers whether the entity lists the given type, by a linear search of its type list.
 */
#include "physics/physical_entity.hpp"

#include <algorithm>

namespace Physics
{
bool PhysicalEntity::IsEntityOfType(std::string const& entityType) const
{
    return std::find(mEntityTypes.begin(), mEntityTypes.end(), entityType) != mEntityTypes.end();
}
} // namespace Physics
