/*
 * Applies a touch's cost: on the first qualifying call it marks the penalty applied and plays its
 * sound, and it sets the car's throttle-cut timer again on every call with a nonzero cut.
 */
#include "entities/penalty.hpp"

#include "entities/race_scene_access.hpp"
#include "entities/racecar_entity.hpp"
#include "renderer/racecar_audio.hpp"

void Penalty::ApplyPenalty()
{
    if (!applied && (penalty != 0 || throttle_cut != 0))
    {
        applied = true;
        RacecarAudio::PlayOneOff("apply_penalty");
    }
    if (throttle_cut != 0)
    {
        // The cut is only applied when a race scene exists.
        if (RaceSceneInterface* race = GetRaceScene())
        {
            race->GetRacecar().SetThrottleCutTimer(MapleGrove::Game::GameTimer(throttle_cut));
        }
    }
}
