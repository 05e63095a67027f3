// The descriptive data files: the particle sheet, the water material and the runtime configuration.

#include "content_data.hpp"

#include "content_output.hpp"

namespace Content
{
namespace
{
using MapleGrove::Core::DynamicStructure;

DynamicStructure Array(std::initializer_list<DynamicStructure> items)
{
    DynamicStructure array;
    for (const DynamicStructure& item : items)
    {
        array.PushValue(item);
    }
    return array;
}

// A particle with ranges: scale, speed and life as (minimum, maximum).
DynamicStructure Particle(std::string const& name, std::string const& mesh, float minScale, float maxScale,
                          float minSpeed, float maxSpeed, float spread, float drag, float liftY, char const* color,
                          int minLife, int maxLife, int fadeIn, int fadeOut)
{
    return DynamicStructure{{"name", name},
                            {"mesh", mesh},
                            {"min_scale", minScale},
                            {"max_scale", maxScale},
                            {"min_speed", minSpeed},
                            {"max_speed", maxSpeed},
                            {"launch_spread", spread},
                            {"drag", drag},
                            {"acceleration_y", liftY},
                            {"color", color},
                            {"min_life_time", minLife},
                            {"max_life_time", maxLife},
                            {"fade_in", fadeIn},
                            {"fade_out", fadeOut}};
}

DynamicStructure Emitter(std::string const& name, std::initializer_list<DynamicStructure> particles, int lifeTime,
                         int spawnRate, int spawnCount)
{
    return DynamicStructure{{"name", name},
                            {"particles", Array(particles)},
                            {"life_time", lifeTime},
                            {"spawn_rate", spawnRate},
                            {"spawn_count", spawnCount}};
}
} // namespace

void WriteParticleSheet(Output& output)
{
    const DynamicStructure meshes =
        Array({DynamicStructure{{"name", "puff"}, {"source", "data/meshes/particles/puff.msh"}},
               DynamicStructure{{"name", "spark"}, {"source", "data/meshes/particles/spark.msh"}},
               DynamicStructure{{"name", "chunk"}, {"source", "data/meshes/particles/chunk.msh"}}});
    const DynamicStructure particles = Array({
        Particle("dust_puff", "puff", 0.06f, 0.14f, 0.4f, 1.2f, 0.8f, 1.5f, 0.6f, "0x90C9B58C", 350, 700, 50, 300),
        Particle("drift_smoke", "puff", 0.12f, 0.3f, 0.5f, 1.5f, 1.0f, 1.2f, 0.8f, "0xB0ECECEC", 600, 1100, 80, 600),
        Particle("fire_ball", "puff", 0.35f, 0.8f, 2.0f, 6.0f, 1.5f, 3.0f, 2.0f, "0xFFFF8A1E", 250, 550, 0, 250),
        Particle("fire_core", "puff", 0.3f, 0.6f, 0.5f, 2.0f, 1.5f, 2.0f, 1.0f, "0xFFFFE07A", 150, 350, 0, 150),
        Particle("spark", "spark", 0.15f, 0.3f, 6.0f, 12.0f, 1.5f, 0.5f, -9.8f, "0xFFFFD04A", 300, 700, 0, 200),
        Particle("debris_chunk", "chunk", 0.08f, 0.16f, 4.0f, 8.0f, 1.5f, 0.2f, -9.8f, "0xFF2C2F35", 600, 1000, 0, 200),
        Particle("smoke_dark", "puff", 0.5f, 1.2f, 0.8f, 2.0f, 1.5f, 0.8f, 1.2f, "0xC0302E2C", 1400, 2400, 150, 1000),
    });
    const DynamicStructure emitters = Array({
        // Dust runs only when the game starts it: a short puff.
        Emitter("tire_dust", {"dust_puff"}, 300, 30, 1),
        // Drift smoke runs until the car stops drifting and the game stops it.
        Emitter("tire_drift", {"drift_smoke"}, 60000, 40, 1),
        Emitter("explosion", {"fire_ball", "fire_ball", "fire_core", "spark", "debris_chunk"}, 250, 0, 4),
        Emitter("dark_smoke", {"smoke_dark"}, 900, 60, 2),
    });
    output.WriteJson("data/particles.json",
                     DynamicStructure{{"particle_meshes", meshes}, {"particles", particles}, {"emitters", emitters}});
}

void WriteMaterials(Output& output)
{
    output.WriteJson("data/materials/water_plane.json",
                     DynamicStructure{{"tint_color", "0xFF9FD8EE"}, {"metalness", 0.1f}, {"roughness", 0.15f}});
    // The road, its paint and its kerbs are matte: at a middling roughness the lit programs' highlight and the sun's
    // glow mirrored from the environment map turn the road pale beige wherever the camera looks towards the sun, and
    // fully rough both spread into a faint, even sheen. A fully rough surface also takes more of a low sun's light,
    // which the light grey tint gives back, so that the road seen away from the sun is the same mid grey.
    output.WriteJson("data/materials/track_surface.json",
                     DynamicStructure{{"tint_color", "0xFFDCDCDC"}, {"metalness", 0.0f}, {"roughness", 1.0f}});
}

void WriteRuntimeConfiguration(Output& output)
{
    // Development switches only; the game itself declares none, so these are the defaults a developer edits.
    output.WriteJson(
        "data/runtime_configuration.json",
        DynamicStructure{{"developer_mode", false}, {"log_audio_events", false}, {"physics_debug_draw", false}});
}
} // namespace Content
