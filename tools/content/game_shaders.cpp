// The game's three programs. The two lit programs are the engine's own high- and low-detail programs with the
// game's finish added: distance haze, the colour table of the race scene and a frame-alternating dither against
// banding. The car is lit like everything else: it reads by its own colours and its shadow. Their inputs are the
// engine's plus the five the race scene sets every frame (the car's position is declared for it but not used).
// The water program moves a grid with layered waves and shades it against the sky.

#include "content_data.hpp"

#include "content_output.hpp"
#include "ofe/implementation/ofe_internal_shader_sources.hpp"

#include <string>

namespace Content
{
namespace
{
// Inserted into each lit fragment program right after its fsColor input, with HORIZON_COLOR
// replaced first. ColorTable example: colour (0.5, 0.2, 0.9) times 15 gives (7.5, 3, 13.5), so
// slice 13 and uv (8/256, 3.5/16). Slices 13 and 14 are offset by 13/16 and 14/16 and mixed half
// and half. The dither adds (index - 1.5) / 1020, at most about 0.0015, which is under half of one
// 8-bit step (1/255, about 0.0039).
constexpr char kGameFragmentInputs[] = R"(in vec3 fsWorldPosition;

uniform sampler2D sColorTableTexture;
uniform int uFrameCounterBeat;
uniform float uNearPlane = 0.1;
uniform float uFarPlane = 1000.0;
uniform vec3 uPlayerPositionWS;

// The colour table holds a 16 x 16 x 16 cube as 16 slices of 16 x 16 side by side, blue choosing the slice. It is
// read from the full-size image: neighbouring pixels of different colours lie far apart in the table, and the
// smaller levels a plain lookup would pick for them mix all the slices into one grey.
vec3 ColorTable(vec3 color)
{
    vec3 c = clamp(color, 0.0, 1.0) * 15.0;
    float slice = floor(c.b);
    vec2 uv = vec2((c.r + 0.5) / 256.0, (c.g + 0.5) / 16.0);
    vec3 low = textureLod(sColorTableTexture, uv + vec2(slice / 16.0, 0.0), 0.0).rgb;
    vec3 high = textureLod(sColorTableTexture, uv + vec2(min(slice + 1.0, 15.0) / 16.0, 0.0), 0.0).rgb;
    return mix(low, high, c.b - slice);
}

// Haze starts 60 m beyond the near plane, so that the road the player drives on keeps its own colours; it reaches its
// full strength, the colour of the horizon, towards the far plane.
const float kHazeStart = 60.0;
const float kHazeStrength = 0.8;

vec3 GameFinish(vec3 color, float viewDistance)
{
    float beyondNear = max(viewDistance - uNearPlane, 0.0);
    float haze = smoothstep(kHazeStart, max(uFarPlane - uNearPlane, kHazeStart + 1.0), beyondNear) * kHazeStrength;
    color = mix(color, HORIZON_COLOR, haze);
    color = ColorTable(color);
    // A 2 x 2 dither of less than half a step whose phase turns with the frame counter, against banding.
    ivec2 cell = ivec2(gl_FragCoord.xy) % 2;
    int index = (cell.x + 2 * cell.y + uFrameCounterBeat) % 4;
    return color + (float(index) - 1.5) / 1020.0;
}
)";

constexpr char kWaterVertex[] = R"(#version 150
in vec3 vsPosition;
in vec3 vsNormal;
in vec4 vsColor;
in vec2 vsTextureUV;

uniform mat4 uObjectToWorld;
uniform mat4 uWorldToView;
uniform mat4 uViewToProjection;
uniform int uInstancedRendering;
layout(std140, row_major) uniform ubInstancedObjectTransforms
{
    mat4 instancedTransforms[128];
};
// Time, then the three water parameters: depth, wave height and foam.
uniform vec4 uWaterSettings;
// Row i is noise layer i: frequency, flow speed, amplitude, sharpness.
uniform mat4 uNoiseSettings;

out vec3 fsWorldPosition;
out vec4 fsColor;
out vec3 fsViewVector;

float Hash(vec2 p)
{
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}

float Noise(vec2 p)
{
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0)), u.x),
               u.y);
}

float Waves(vec2 p, float time)
{
    float height = 0.0;
    for (int layer = 0; layer < 4; ++layer)
    {
        vec4 settings = vec4(uNoiseSettings[0][layer], uNoiseSettings[1][layer], uNoiseSettings[2][layer],
                             uNoiseSettings[3][layer]);
        float n = Noise(p * settings.x + vec2(time * settings.y * 10.0, time * settings.y * 7.0));
        height += settings.z * mix(n, 1.0 - abs(2.0 * n - 1.0), settings.w);
    }
    return height;
}

// The waves calm with distance: far out the plane's cells are large, and waves there would show as facets.
const float kCalmFrom = 60.0;
const float kCalmTo = 150.0;

void main()
{
    mat4 objectToWorld = uInstancedRendering == 1 ? instancedTransforms[gl_InstanceID] : uObjectToWorld;
    vec4 world = vec4(vsPosition, 1.0) * objectToWorld;
    float calm = 1.0 - smoothstep(kCalmFrom, kCalmTo, length((world * uWorldToView).xyz));
    // Most of the plane lies where the sea is calm: its vertices skip the noise.
    if (calm > 0.0)
    {
        world.y += (Waves(world.xz, uWaterSettings.x) - 1.0) * uWaterSettings.z * calm;
    }
    fsWorldPosition = world.xyz;
    fsColor = vsColor;
    fsViewVector = -(world * uWorldToView).xyz;
    gl_Position = world * uWorldToView * uViewToProjection;
}
)";

// Normals come from screen-space derivatives, so each triangle shades flat, and flipping any
// downward normal makes the result independent of winding. Lighting is linear and turned to
// display gamma before the haze, which is why the sky reflection uses the linearised horizon and
// the haze the plain one. Foam is 0 where normal.y is at least 0.35 and full at 0.2 and below.
// Haze follows fsViewVector.z from 125 to 500 and is 0.5 at 312.5.
constexpr char kWaterFragment[] = R"(#version 150
precision highp float;
in vec3 fsWorldPosition;
in vec4 fsColor;
in vec3 fsViewVector;
out vec4 finalFragColor;

uniform mat4 uWorldToView;
uniform vec4 uMaterialColor = vec4(0.25, 0.56, 0.77, 1.0);
uniform vec4 sunLightDirection = vec4(-0.447766751, 0.373415232, 0.812444329, 0.0);
uniform vec4 uWaterSettings;

// The sky the water mirrors, overhead and at the horizon (as shown, before the inverse of the display's gamma), and
// the haze the sea fades into from a quarter of the race's far plane (500 m) to it, so that the sea meets the sky
// in a level line without an edge.
const vec3 kSkyOverhead = vec3(0.42, 0.66, 0.90);
const vec3 kHorizon = HORIZON_COLOR;
const vec3 kSkyOverheadLinear = pow(kSkyOverhead, vec3(2.2));
const vec3 kHorizonLinear = pow(kHorizon, vec3(2.2));
const float kHazeFrom = 125.0;
const float kFarPlane = 500.0;

void main()
{
    // Facet normals from the screen-space slope of the moved surface.
    vec3 normal = normalize(cross(dFdx(fsWorldPosition), dFdy(fsWorldPosition)));
    if (normal.y < 0.0)
    {
        normal = -normal;
    }
    vec3 viewWorld = normalize(fsViewVector * transpose(mat3(uWorldToView)));
    vec3 sun = normalize(sunLightDirection.xyz);
    float facing = clamp(dot(normal, viewWorld), 0.0, 1.0);
    float fresnel = 0.04 + 0.96 * pow(1.0 - facing, 5.0);
    vec3 deep = uMaterialColor.rgb * fsColor.rgb;
    vec3 sky = mix(kHorizonLinear, kSkyOverheadLinear, clamp(reflect(-viewWorld, normal).y * 2.0, 0.0, 1.0));
    vec3 color = mix(deep * (0.75 + 0.35 * max(dot(normal, sun), 0.0)), sky, fresnel * 0.8);
    vec3 halfway = normalize(sun + viewWorld);
    // The sun's glitter, soft: the facets are metres across, and a full highlight whitens a whole one.
    color += vec3(1.0, 0.96, 0.85) * 0.35 * pow(max(dot(normal, halfway), 0.0), 120.0);
    // Foam on the sharpest crests.
    float crest = smoothstep(0.35, 0.2, normal.y);
    color = mix(color, vec3(0.95), crest * uWaterSettings.w);
    color = pow(color, vec3(1.0 / 2.2));
    // By depth, as the far plane clips: the haze's steps are level lines across the picture.
    float haze = smoothstep(kHazeFrom, kFarPlane, fsViewVector.z);
    finalFragColor = vec4(mix(color, kHorizon, haze), 1.0);
}
)";

// The colour of the sky at the horizon as the race's sky shows it; the lit programs' haze and the sea's fade
// towards the far plane end in it.
constexpr char kHorizonColor[] = "vec3(0.74, 0.84, 0.93)";

// Every mention of `marker` in `text` replaced.
std::string ReplaceAll(std::string text, std::string const& marker, std::string const& replacement)
{
    // Searching resumes after the inserted text, so a replacement that contains the marker is not
    // replaced again: "aa" with "a" becoming "ba" gives "baba".
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + replacement.size()))
    {
        text.replace(at, marker.size(), replacement);
    }
    return text;
}

// `text` with `marker` (which must occur exactly once) followed by `addition`.
bool InsertAfter(std::string& text, std::string const& marker, std::string const& addition)
{
    const size_t at = text.find(marker);
    // A second match fails just like no match, so a source that holds the marker twice is rejected
    // instead of being edited at whichever match comes first.
    if (at == std::string::npos || text.find(marker, at + 1) != std::string::npos)
    {
        return false;
    }
    // Every marker passed here ends with a newline, so each addition begins on a line of its own.
    text.insert(at + marker.size(), addition);
    return true;
}

// The same exactly-once rule as InsertAfter, but the marker itself is replaced.
bool Replace(std::string& text, std::string const& marker, std::string const& replacement)
{
    const size_t at = text.find(marker);
    if (at == std::string::npos || text.find(marker, at + 1) != std::string::npos)
    {
        return false;
    }
    text.replace(at, marker.size(), replacement);
    return true;
}

void WriteLitProgram(Output& output, ofeImplementation::InternalShaderSource source, std::string const& name)
{
    // The && chain stops at the first edit that fails, which can leave this copy partly edited,
    // but it is written only when all four edits succeed. The vertex program gains
    // fsWorldPosition, set where it sets fsColor. The fragment program gains the inputs and
    // GameFinish, and its final colour passes through GameFinish with the view distance before
    // alpha is applied.
    const bool extended =
        InsertAfter(source.vertex, "out vec4 fsColor;\n", "out vec3 fsWorldPosition;\n") &&
        InsertAfter(source.vertex, "    fsColor = vsColor;\n", "    fsWorldPosition = worldPosition.xyz;\n") &&
        InsertAfter(source.fragment, "in vec4 fsColor;\n",
                    ReplaceAll(kGameFragmentInputs, "HORIZON_COLOR", kHorizonColor)) &&
        Replace(source.fragment, "finalFragColor = vec4(ToGamma(color), 1.0) * base.a;",
                "finalFragColor = vec4(GameFinish(ToGamma(color), length(fsViewVector)), 1.0) * base.a;");
    if (!extended)
    {
        // Failing the run instead of writing the engine's unchanged source keeps a program without
        // the game's finish out of the data folder.
        output.Fail("the engine's lit program no longer has the lines the game's " + name + " program extends");
        return;
    }
    // For example, data/shaders/high_detail_gl3_2.vert and .frag.
    output.WriteText("data/shaders/" + name + "_gl3_2.vert", source.vertex);
    output.WriteText("data/shaders/" + name + "_gl3_2.frag", source.fragment);
}
} // namespace

void WriteGameShaders(Output& output)
{
    // Each call takes its own copy of the engine's source, so the high- and low-detail edits do
    // not affect each other.
    WriteLitProgram(output, ofeImplementation::HighDetailShaderSource(), "high_detail");
    WriteLitProgram(output, ofeImplementation::LowDetailShaderSource(), "low_detail");
    // The water vertex program holds no HORIZON_COLOR marker and is written unchanged.
    output.WriteText("data/shaders/water_effect_gl3_2.vert", kWaterVertex);
    output.WriteText("data/shaders/water_effect_gl3_2.frag",
                     ReplaceAll(kWaterFragment, "HORIZON_COLOR", kHorizonColor));
}
} // namespace Content
