/*
 * Builds the obstacle tests' headless race. SetUp writes a data folder (small meshes, a particle
 * sheet, one wave file per sound event and the event table), opens audio, loads the sounds and
 * particles, then starts a race on the slab. Add gives each obstacle its physics before the entity
 * manager sees it, while ownership stays in objects. TakeSounds turns the one-off sounds played
 * since its last call back into event names, using the slot-to-name map built by LoadSounds.
 * TearDown takes the objects out of their manager before the base teardown and audio shutdown.
 */
#include "support/obstacle_fixtures.hpp"

#include "audio/audio_test_fixtures.hpp"
#include "maple_grove/audio/mg_audio_manager.hpp"
#include "ofe/implementation/ofe_mesh_file.hpp"
#include "ofe/ofe_particle_manager.hpp"
#include "physics/physical_racecar_interface.hpp"

#include <fstream>

using MapleGrove::Audio::theAudioManager;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;

namespace ObstacleFixtures
{
namespace
{
// Every one-off of the race world and the car.
const char* const kEvents[] = {
    "apply_penalty",
    "contact_explosive_barrel",
    "contact_proximity_mine",
    "proximity_mine_beep",
    "proximity_mine_activate",
    "spike_activate",
    "spike_deactivate",
    "race_start",
    "racecar_eject_shell",
    "contact_oil",
    "contact_wall_hard",
    "contact_wall_light",
    "contact_test",
};

// Every mesh file the obstacles, debris and particle chunk load; each one gets the same
// tetrahedron.
const char* const kMeshes[] = {
    "data/meshes/cube.msh",
    "data/track_objects/cannon_ball.msh",
    "data/track_objects/rocket.msh",
    "data/track_objects/spike_bar_spikes.msh",
    "data/meshes/debris/plank_wide.msh",
    "data/meshes/debris/plank_footing.msh",
    "data/meshes/debris/plank.msh",
    "data/particles/chunk.msh",
};

// A small tetrahedron: the obstacles only need a mesh that loads.
void WriteMesh(std::filesystem::path const& path)
{
    // Meshes sit in nested folders such as data/meshes/debris, which must exist before the file is
    // opened.
    std::filesystem::create_directories(path.parent_path());
    std::vector<OrchidForge::MeshVertex> vertices(4);
    vertices[1].position = Vector3(0.2f, 0, 0);
    vertices[2].position = Vector3(0, 0.2f, 0);
    vertices[3].position = Vector3(0, 0, 0.2f);
    // Four triangles over the four vertices, one per face of the tetrahedron.
    const std::vector<MapleGrove::uint32> indices = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
    std::ofstream output(path, std::ios::binary);
    ofeImplementation::WriteBinaryMeshData(output, ofeImplementation::kMeshHasPositions, vertices, indices);
}
} // namespace

// Only the first collider slot is set; any others keep their defaults.
PhysicsDefinition Collider(ColliderShape shape, Vector3 const& size, float mass)
{
    PhysicsDefinition definition;
    definition.colliders[0].shape = shape;
    definition.colliders[0].size = size;
    definition.mass = mass;
    return definition;
}

void ObstacleTest::SetUp()
{
    // Must run first: the particle sheet loaded below names the chunk mesh written here, and
    // LoadSounds needs the audio device opened just after.
    WriteData();
    MapleGrove::Audio::OpenAudioDevice();
    ASSERT_TRUE(theAudioManager.IsAudioAvailable()) << "no OpenAL output";
    LoadSounds();
    // The car's emitters and the explosion's in one sheet, loaded before the race would load the car's alone.
    ASSERT_TRUE(OrchidForge::theParticleManager.LoadParticleSheetFromFile(
        "particles", directory.File("data/obstacle_particles.json")));
    // The scene is registered before Start so the obstacles and the car can reach it while the
    // race starts.
    SetRaceScene(&race);
    Start(RaceFixtures::SlabShape());
    // Drops sounds made while starting, such as race_start, so each test sees only its own.
    TakeSounds();
}

void ObstacleTest::TearDown()
{
    // The manager holds plain references (Add passes *object), so each object is removed from it
    // before clear destroys it.
    for (std::unique_ptr<BaseTrackObjectEntity>& object : objects)
    {
        if (object->GetEntityManager() != nullptr)
        {
            object->GetEntityManager()->RemoveEntity(object.get());
        }
    }
    objects.clear();
    RaceTest::TearDown();
    SetRaceScene(nullptr);
    theAudioManager.UnloadEventTable("audio_events");
    MapleGrove::Audio::CloseAudioDevice();
}

void ObstacleTest::WriteData()
{
    const std::filesystem::path root(directory.Path());
    for (const char* mesh : kMeshes)
    {
        WriteMesh(root / mesh);
    }
    // The chunk mesh is named by its full path under the test folder, so loading does not depend
    // on the working directory.
    TestSupport::WriteFile((root / "data/obstacle_particles.json").string(),
                           R"({"particle_meshes": [{"name": "chunk", "source": ")" +
                               (root / "data/particles/chunk.msh").string() + R"("}],
        "particles": [{"name": "spark", "mesh": "chunk", "life_time": 200}],
        "emitters": [{"name": "explosion", "particles": ["spark"], "life_time": 300, "spawn_rate": 50},
                     {"name": "dark_smoke", "particles": ["spark"], "life_time": 500, "spawn_rate": 100},
                     {"name": "tire_dust", "particles": ["spark"], "life_time": 200, "spawn_rate": 50},
                     {"name": "tire_drift", "particles": ["spark"], "life_time": 60000, "spawn_rate": 40}]})");
}

void ObstacleTest::LoadSounds()
{
    const std::string folder = directory.File("sounds");
    std::filesystem::create_directories(folder);
    AudioFixtures::WaveLayout layout;
    std::string events;
    for (const char* name : kEvents)
    {
        TestSupport::WriteFile(folder + "/" + name + ".wav", AudioFixtures::MakeWave(layout));
        // Comma-joins the entries, e.g. "{a}, {b}", into the JSON array.
        events += std::string(events.empty() ? "" : ", ") + R"({ "name": ")" + name + R"(", "source": ")" + name +
                  R"(.wav" })";
    }
    const std::string table = directory.File("audio_events.json");
    TestSupport::WriteFile(table,
                           R"({ "version": 2, "root_path": ")" + folder + R"(", "audio_events": [ )" + events + " ] }");
    ASSERT_TRUE(theAudioManager.LoadEventTable("audio_events", table));
    for (const char* name : kEvents)
    {
        // Loads each wave once only to learn its slot index, then frees it; TakeSounds later looks
        // names up by that index.
        const MapleGrove::Audio::AudioHandle sound =
            theAudioManager.CreateSoundFromFile(folder + "/" + name + ".wav", false);
        mSoundNames[sound.GetSlotIndex()] = name;
        theAudioManager.DestroySound(sound);
    }
}

std::vector<std::string> ObstacleTest::TakeSounds()
{
    std::vector<std::string> names;
    const auto& oneOffs = audio.GetOneOffs();
    // mSoundsTaken persists across calls, so each call returns only new one-offs, with "?" for an
    // invalid or unmapped handle.
    for (; mSoundsTaken < oneOffs.size(); ++mSoundsTaken)
    {
        const MapleGrove::Audio::AudioHandle& sound = oneOffs[mSoundsTaken].GetAudioHandle();
        const auto found = mSoundNames.find(sound.GetSlotIndex());
        names.push_back(sound.IsValid() && found != mSoundNames.end() ? found->second : "?");
    }
    return names;
}

void ObstacleTest::MoveCar(Vector3 const& position)
{
    Matrix4 placement;
    placement.SetPosition(position);
    // Velocities are zeroed so the car rests where it is put, and the entity transform is synced
    // to the body.
    Body().SetTransform(placement);
    Body().SetLinearVelocity(Vector3());
    Body().SetAngularVelocity(Vector3());
    Car().MakeTransformMatchPhysics();
}

void ObstacleTest::Hold(int steps)
{
    Run(steps);
}

void ObstacleTest::Add(std::unique_ptr<BaseTrackObjectEntity> object, PhysicsDefinition const& physics)
{
    // Physics comes before AddEntity, so the object is complete when the manager first sees it.
    object->InitializePhysics(race.GetPhysicalWorld(), physics);
    race.GetEntityManager().AddEntity(*object);
    objects.push_back(std::move(object));
}
} // namespace ObstacleFixtures
