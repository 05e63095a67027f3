#pragma once
// The racing kit's self-tests of its track model and transponder, run by the framework's self-test harness.
// Two of them read the development tracks "data/development/unit_test/simple_track_data.json" and
// "data/development/unit_test/mgss_track.json" relative to the working directory.

namespace LapCraft
{
class Racetrack;

// The single-segment test track: 20 m wide (x from -10 to 10, with boundaries 5 m further out) and 20 m long,
// running along -z from z = 10 to z = -10. A locked track is reported and left alone.
void CreateSingleSegmentRacetrack(Racetrack& track);
} // namespace LapCraft
