/*
 * Holds the single race scene pointer that SetRaceScene registers and GetRaceScene returns,
 * reporting an error when none is set.
 */
#include "entities/race_scene_access.hpp"

#include "maple_grove/core/mg_error.hpp"

namespace
{
RaceSceneInterface* sRaceScene = nullptr;
} // namespace

RaceSceneInterface* GetRaceScene()
{
    MapleGrove::Core::Error::TriggerErrorIf(sRaceScene == nullptr, __FILE__, __LINE__, "Error: No race scene is open.");
    return sRaceScene;
}

void SetRaceScene(RaceSceneInterface* scene)
{
    sRaceScene = scene;
}
