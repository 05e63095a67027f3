// How each placeable object behaves on a track: the body or trigger its mesh was drawn for, its mass and
// grip, the sound of a touch and what a touch costs.

#include "track_objects_list.hpp"

#include "content_output.hpp"
#include "track_object_meshes.hpp"

#include "maple_grove/core/mg_dynamic_structure.hpp"

#include <cstring>

namespace Content
{
namespace
{
using MapleGrove::Core::DynamicStructure;

struct Behaviour
{
    const char* file;
    float mass;
    float friction;
    // Penalty value (only its sound) and milliseconds of throttle cut after the last touch.
    int penalty;
    int throttleCut;
    double lift;
};

// Props are light enough to be pushed aside; the machines are heavy enough to stand their ground. Hay bales
// and crates slow the car down; cones only complain.
const Behaviour kBehaviours[] = {
    {"cone.msh", 3.0f, 0.4f, 50, 0, 0.0},
    {"crate.msh", 25.0f, 0.5f, 0, 300, 0.0},
    {"hay_bale.msh", 40.0f, 0.6f, 0, 600, 0.0},
    {"tire_stack_single.msh", 15.0f, 0.8f, 0, 0, 0.0},
    {"exploding_barrel.msh", 40.0f, 0.4f, 0, 0, 0.0},
    {"stick_of_tnt.msh", 5.0f, 0.4f, 0, 0, 0.0},
    {"nuclear_bomb.msh", 300.0f, 0.4f, 0, 0, 0.0},
    {"cannon.msh", 400.0f, 0.8f, 0, 0, 0.4},
    {"rocket_base.msh", 300.0f, 0.8f, 0, 0, 0.0},
    {"proximity_mine.msh", 10.0f, 0.2f, 0, 0, 0.0},
    {"oil_spill.msh", 10.0f, 0.2f, 0, 0, 0.0},
    {"spike_strip.msh", 10.0f, 0.2f, 0, 0, 0.0},
    {"spike_bar.msh", 10.0f, 0.2f, 0, 0, 0.0},
    {"blocker.msh", 1000.0f, 0.5f, 0, 0, 1.0},
    {"plank_barrier_single.msh", 30.0f, 0.5f, 0, 0, 0.0},
    {"plank_barrier_double.msh", 40.0f, 0.5f, 0, 0, 0.0},
};

Behaviour const& BehaviourOf(const char* file)
{
    for (const Behaviour& behaviour : kBehaviours)
    {
        if (std::strcmp(behaviour.file, file) == 0)
        {
            return behaviour;
        }
    }
    static const Behaviour plain{"", 10.0f, 0.2f, 0, 0, 0.0};
    return plain;
}

std::string Stem(const char* file)
{
    const std::string name = file;
    return name.substr(0, name.rfind('.'));
}
} // namespace

std::vector<TrackObjectKind> const& TrackObjectKinds()
{
    static const std::vector<TrackObjectKind> kinds = []
    {
        std::vector<TrackObjectKind> list;
        for (const TrackObjectMesh& mesh : TrackObjectMeshes())
        {
            // Obstacles go by their type, props by their mesh.
            list.push_back({*mesh.type != '\0' ? mesh.type : Stem(mesh.file), static_cast<int>(list.size()),
                            BehaviourOf(mesh.file).lift});
        }
        list.push_back({"tire_stack_triple", static_cast<int>(list.size()), 0.0});
        return list;
    }();
    return kinds;
}

TrackObjectKind const* FindTrackObjectKind(std::string const& name)
{
    for (const TrackObjectKind& kind : TrackObjectKinds())
    {
        if (kind.name == name)
        {
            return &kind;
        }
    }
    return nullptr;
}

void WriteTrackObjectList(Output& output)
{
    DynamicStructure objects;
    for (const TrackObjectMesh& mesh : TrackObjectMeshes())
    {
        const Behaviour& behaviour = BehaviourOf(mesh.file);
        DynamicStructure colliders;
        colliders.PushValue(DynamicStructure{{"shape", mesh.shape}, {"size", JsonVector(mesh.size)}});
        DynamicStructure entry{{"file", mesh.file},
                               {"type", mesh.type},
                               {"offset_com", JsonVector(mesh.centerOfMass)},
                               {"physics", DynamicStructure{{"mass", behaviour.mass},
                                                            {"friction", behaviour.friction},
                                                            {"damping_linear", 0.2f},
                                                            {"damping_angular", 0.3f},
                                                            {"colliders", colliders}}}};
        if (*mesh.contactEvent != '\0')
        {
            entry.SetMember("contact_event", mesh.contactEvent);
        }
        if (behaviour.penalty != 0)
        {
            entry.SetMember("penalty", behaviour.penalty);
        }
        if (behaviour.throttleCut != 0)
        {
            entry.SetMember("throttle_cut", behaviour.throttleCut);
        }
        objects.PushValue(entry);
    }
    // Built as three single stacks, one on another; its own mesh only shows the tower in pictures.
    objects.PushValue(DynamicStructure{{"file", "tire_stack_triple.msh"}, {"type", "tire_stack_triple"}});
    output.WriteJson("data/track_objects/track_objects_list.json", DynamicStructure{{"track_objects", objects}});
}
} // namespace Content
