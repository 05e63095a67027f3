#pragma once
// Tracks the race tests and the race benchmark write for themselves: road tiles (a start, a final, a straight and
// two quarter curves, each a flat ribbon 12 m wide), the two definition lists of the data folder, and track files
// laid tile after tile from the origin, with the centre line of the whole track for an autopilot to follow.

#include "entities/track_file.hpp"

#include "centre_line.hpp"

#include "lap_craft/graphics/ghost_racecar_graphic.hpp"
#include "lap_craft/graphics/top_down_camera.hpp"

#include "maple_grove/math/mg_matrix.hpp"
#include "maple_grove/math/mg_vector.hpp"

#include <string>
#include <vector>

class RaceSimulation;
class RacetrackEntity;

namespace RaceFixtures
{
constexpr float kTileLength = 10.0f;
constexpr float kRoadHalfWidth = 6.0f;
constexpr float kCurveRadius = 20.0f;

// Segment definitions of the written list, in order.
enum Tile : MapleGrove::uint16
{
    kStartTile = 0,
    kFinalTile = 1,
    kStraightTile = 2,
    kLeftCurveTile = 3,
    kRightCurveTile = 4,
};

// Object definitions of the written list, in order.
enum TrackObject : MapleGrove::uint16
{
    // A 1 m box of 20 kg.
    kCrate = 0,
    // A single tire in a subfolder of the object folder, with a contact event and a penalty.
    kSingleTire = 1,
    kTripleTire = 2,
};

// Writes "data/track_segments/" (the tiles' meshes and their list), "data/track_objects/" (the crate and tire
// meshes and their list) and the cube every track object starts with under the folder, and makes "data/tracks/".
void WriteTrackData(std::string const& folder);

// Lays the tiles one after the other from the origin (heading -z) and writes the track with the objects to the
// path; the exact centre line, a point about every metre, goes to line.
void WriteTrack(std::string const& path, std::vector<Tile> const& tiles,
                std::vector<TrackFile::ObjectRecord> const& objects, std::vector<CentreLinePoint>& line);

// One fixed step of a race on a built track, as the race scene runs it: the entities' simulate pass (the car's
// driving model), the ghost's recording while the car races and has not finished, the physics step, the car
// taking its body's transform, the finish test (which finishes the car) and the chase camera. True once the car
// has finished.
bool StepTrackRace(RaceSimulation& race, RacetrackEntity const& track, LapCraft::Graphics::GhostRacecarGraphic& ghost,
                   LapCraft::TopDownCamera& camera);
} // namespace RaceFixtures
