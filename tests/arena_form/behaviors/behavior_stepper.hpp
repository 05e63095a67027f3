#pragma once
// Runs one behavior on a test entity step by step, over a bottom behavior that notices when it is resumed, and
// records what each step left behind.

#include "arena_form/entity_behavior_interface.hpp"
#include "arena_form/game_entity.hpp"
#include "maple_grove/math/mg_matrix.hpp"
#include "maple_grove/math/mg_vector.hpp"

#include <functional>
#include <vector>

namespace BehaviorStepper
{
// Counts the transforms it is given, so tests see that moves go through the virtual setter.
class StepEntity : public ArenaForm::Game::Entity
{
public:
    StepEntity() : Entity("StepEntity") {}
    void SetObjectToWorldTransform(MapleGrove::Math::Matrix4 const& objectToWorld) override
    {
        ++transformsSet;
        Entity::SetObjectToWorldTransform(objectToWorld);
    }
    int transformsSet = 0;
};

class BottomBehavior : public ArenaForm::Game::EntityBehaviorInterface
{
public:
    explicit BottomBehavior(ArenaForm::Game::Entity& entity) : EntityBehaviorInterface(entity) {}
    void OnResume() override { resumed = true; }
    bool resumed = false;
};

struct Run
{
    // The step (from 1) after which the bottom behavior was running again; 0 when it never was.
    int popStep = 0;
    std::vector<MapleGrove::Math::Vector3> positions;
    std::vector<bool> visibility;
};

using Factory = std::function<ArenaForm::Game::EntityBehaviorInterface*(ArenaForm::Game::Entity&)>;

// Pushes the bottom behavior and then the made one, and steps until the bottom one resumes or the limit is hit.
inline Run RunUntilPopped(StepEntity& entity, Factory const& make, int maximumSteps)
{
    auto* bottom = new BottomBehavior(entity);
    entity.PushBehavior(bottom);
    entity.PushBehavior(make(entity));
    Run run;
    for (int step = 1; step <= maximumSteps && run.popStep == 0; ++step)
    {
        entity.Simulate();
        run.positions.push_back(entity.GetObjectToWorldTransform().GetPosition());
        run.visibility.push_back(entity.IsVisible());
        if (bottom->resumed)
        {
            run.popStep = step;
        }
    }
    return run;
}
} // namespace BehaviorStepper
