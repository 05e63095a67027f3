#include "entities/template_entity.hpp"

namespace
{
// A turn of pi / 100 about y: 1.8 degrees a step, a half turn a second, a full turn every 200 steps.
MapleGrove::Math::Matrix4 StepRotation()
{
    constexpr float kCos = 0.9995065f;
    constexpr float kSin = 0.0314108f;
    MapleGrove::Math::Matrix4 rotation;
    rotation[0] = kCos;
    rotation[2] = kSin;
    rotation[8] = -kSin;
    rotation[10] = kCos;
    return rotation;
}
} // namespace

TemplateEntity::TemplateEntity() : Entity(kEntityType)
{
    mGraphic.SetMesh(kMeshFile);
}

void TemplateEntity::OnSimulate()
{
    Entity::OnSimulate();
    // The step's turn comes first, so the cube turns in place about its own axis wherever it stands.
    SetObjectToWorldTransform(StepRotation() * GetObjectToWorldTransform());
}

void TemplateEntity::OnUpdate(float deltaTime)
{
    Entity::OnUpdate(deltaTime);
    mGraphic.SetObjectToWorldTransform(GetObjectToWorldTransform());
}
