/*
 * Builds the GLSL text of the engine's built-in programs, each returned as a vertex and a fragment
 * source. Shared helper texts are concatenated in front of a stage's main text: the colour curve,
 * the shadow lookup, the shadow-coordinate helper and the instanced transforms. A stage then reads
 * as a version line, an optional define and precision line, the helpers it calls, and its main
 * body. The three lit programs are one text compiled at detail levels 0, 1 and 2. The sky, shadow
 * pass, solid shadow pass, particle and visualization programs have texts of their own. Each
 * public function builds a new InternalShaderSource by string concatenation, in an order that
 * keeps every declaration ahead of its use.
 */
#include "ofe/implementation/ofe_internal_shader_sources.hpp"

// Conventions of every program here: matrices arrive transposed, so a point or direction is a row vector
// multiplied from the left (v * M), as in the engine's math; instanced transforms and shadow matrices follow the
// same rule (row_major blocks). GLSL 1.50 only, so that a plain OpenGL 3.2 context builds all of them.

namespace ofeImplementation
{
namespace
{
// Put first in every stage whose text lacks its own version line, because GLSL allows nothing but
// comments and blank lines before #version; LitHeader and the particle and sky builders therefore
// start with it, ahead of any define or precision line.
constexpr char kVersion[] = "#version 150\n";

// The filmic curve and gamma helpers shared by the lit, particle and sky programs. White is aces(1000), which
// is 1 in every component.
constexpr char kColorFunctions[] = R"(
const float kPi = 3.1415926535;
vec3 Aces(vec3 x)
{
    return clamp(x * (2.51 * x + 0.03) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}
vec3 AcesWhite()
{
    return Aces(vec3(1000.0));
}
vec3 ToGamma(vec3 x)
{
    return pow(max(x, vec3(0.0)), vec3(1.0 / 2.2));
}
float ToLinear(float x)
{
    return pow(max(x, 0.0), 2.2);
}
)";

// Clip space to shadow-atlas texture space, and the quadrant of cascade i in the 2x2 atlas.
constexpr char kShadowFunctions[] = R"(
uniform sampler2DShadow shadowTexture;
uniform vec4 shadowBias = vec4(0.0, 0.0, 0.0001, 0.0002);
uniform vec4 poissonScales = vec4(1500.0, 2000.0, 2250.0, 2500.0);
uniform int poissonSamples = 8;

const vec2 kPoissonDisk[16] = vec2[](
    vec2(-0.94201624, -0.39906216), vec2(0.94558609, -0.76890725), vec2(-0.094184101, -0.92938870),
    vec2(0.34495938, 0.29387760), vec2(-0.91588581, 0.45771432), vec2(-0.81544232, -0.87912464),
    vec2(-0.38277543, 0.27676845), vec2(0.97484398, 0.75648379), vec2(0.44323325, -0.97511554),
    vec2(0.53742981, -0.47373420), vec2(-0.26496911, -0.41893023), vec2(0.79197514, 0.19090188),
    vec2(-0.24188840, 0.99706507), vec2(-0.81409955, 0.91437590), vec2(0.19984126, 0.78641367),
    vec2(0.14383161, -0.14100790));

vec4 CropToCascade(vec4 c, int cascade)
{
    vec2 quadrant = vec2(float(cascade % 2), float(cascade / 2));
    return vec4(0.5 * c.xy + 0.5 * quadrant * c.w, c.z, c.w);
}

// 1 where no cascade covers the point; otherwise the lit share of the first cascade that does, from `samples`
// comparisons spread over the Poisson disk (one comparison at the point itself when samples is 0).
// The cascade is chosen before any comparison: a software rasteriser runs a loop's body for a whole block of
// pixels whenever one of them needs it, so comparisons inside the search would be paid for every cascade.
float ShadowFactor(vec4 coordinates[4], int samples)
{
    const float kMargin = 0.005;
    int chosen = 4;
    for (int cascade = 3; cascade >= 0; --cascade)
    {
        vec2 projected = coordinates[cascade].xy / coordinates[cascade].w;
        if (all(greaterThanEqual(projected, vec2(kMargin))) && all(lessThanEqual(projected, vec2(1.0 - kMargin))))
        {
            chosen = cascade;
        }
    }
    if (chosen == 4)
    {
        return 1.0;
    }
    vec4 c = coordinates[chosen];
    c.z -= shadowBias[chosen];
    vec4 cropped = CropToCascade(c, chosen);
    if (samples == 0)
    {
        return textureProj(shadowTexture, cropped);
    }
    float scale = poissonScales[chosen];
    float lit = 0.0;
    for (int j = 0; j < samples; ++j)
    {
        vec2 offset = kPoissonDisk[j] / scale;
        lit += textureProj(shadowTexture, cropped + vec4(offset, 0.0, 0.0));
    }
    return lit / float(samples);
}
)";

// Shadow coordinates of the four cascades, with the world position pushed along the normal where it faces the sun.
constexpr char kShadowCoordinateFunctions[] = R"(
uniform mat4 sunCameraView;
uniform mat4 sunCameraProjection[4];
uniform vec4 shadowNormalOffset = vec4(0.05, 0.05, 0.05, 0.05);

void ComputeShadowCoordinates(vec4 worldPosition, vec3 worldNormal, vec3 sunDirection, out vec4 coordinates[4])
{
    float facing = max(0.0, dot(worldNormal, sunDirection));
    for (int cascade = 0; cascade < 4; ++cascade)
    {
        vec4 offsetPosition = worldPosition + vec4(worldNormal * facing * shadowNormalOffset[cascade], 0.0);
        vec4 clip = offsetPosition * sunCameraView * sunCameraProjection[cascade];
        coordinates[cascade] = vec4(0.5 * clip.xyz + 0.5 * clip.w, clip.w);
    }
}
)";

// A mat4 takes 64 bytes in a std140 block, so the block holds 128 transforms in 8192 bytes and one
// instanced draw places at most 128 objects. When uInstancedRendering is 1, the lit vertex stage
// reads entry gl_InstanceID instead of uObjectToWorld. It then rebuilds the projection from
// uWorldToView and uViewToProjection instead of using uObjectToProjection. The shadow pass
// declares the same block itself, since it is built without this text.
constexpr char kInstancedTransforms[] = R"(
uniform int uInstancedRendering;
layout(std140, row_major) uniform ubInstancedObjectTransforms
{
    mat4 instancedTransforms[128];
};
)";

// The three lit programs differ by DETAIL_LEVEL: 0 none, 1 low (environment cube), 2 high (cube and cascaded
// shadows). Normals go to world space by the inverse transpose, so scaled objects stay lit correctly.
constexpr char kLitVertex[] = R"(
in vec3 vsPosition;
in vec3 vsNormal;
in vec4 vsColor;
in vec2 vsTextureUV;

uniform mat4 uObjectToWorld;
uniform mat4 uObjectToView;
uniform mat4 uObjectToProjection;
uniform mat4 uWorldToView;
uniform mat4 uViewToProjection;
uniform vec4 sunLightDirection = vec4(0.0, 1.0, 0.0, 0.0);

out vec4 fsColor;
out vec2 fsTextureUV;
out vec3 fsViewNormal;
out vec3 fsWorldNormal;
out vec3 fsViewSunDirection;
out vec3 fsViewVector;
flat out mat3 fsViewToWorld;
#if DETAIL_LEVEL == 2
out vec4 fsShadowCoordinates[4];
#endif

void main()
{
    mat4 objectToWorld = uObjectToWorld;
    mat4 objectToProjection = uObjectToProjection;
    if (uInstancedRendering == 1)
    {
        objectToWorld = instancedTransforms[gl_InstanceID];
        objectToProjection = objectToWorld * uWorldToView * uViewToProjection;
    }
    vec4 worldPosition = vec4(vsPosition, 1.0) * objectToWorld;
    gl_Position = vec4(vsPosition, 1.0) * objectToProjection;
    fsColor = vsColor;
    fsTextureUV = vsTextureUV;

    vec3 worldNormal = normalize(vsNormal * inverse(transpose(mat3(objectToWorld))));
    fsWorldNormal = worldNormal;
    fsViewNormal = worldNormal * mat3(uWorldToView);
    fsViewSunDirection = (vec4(sunLightDirection.xyz, 0.0) * uWorldToView).xyz;
    fsViewVector = -(worldPosition * uWorldToView).xyz;
    fsViewToWorld = mat3(inverse(uWorldToView));
#if DETAIL_LEVEL == 2
    ComputeShadowCoordinates(worldPosition, worldNormal, sunLightDirection.xyz, fsShadowCoordinates);
#endif
}
)";

constexpr char kLitFragment[] = R"(
in vec4 fsColor;
in vec2 fsTextureUV;
in vec3 fsViewNormal;
in vec3 fsWorldNormal;
in vec3 fsViewSunDirection;
in vec3 fsViewVector;
flat in mat3 fsViewToWorld;
#if DETAIL_LEVEL == 2
in vec4 fsShadowCoordinates[4];
#endif
out vec4 finalFragColor;

uniform vec4 uMaterialColor = vec4(1.0, 1.0, 1.0, 1.0);
uniform float uMetalness = 0.25;
uniform float uRoughness = 0.5;
uniform sampler2D sAlbedoTexture;
uniform sampler2D sMetalnessTexture;
uniform sampler2D sRoughnessTexture;
// 0 when the material has none of the three maps: they would all read white, so they are not read.
uniform int uMaterialTextures = 1;
#if DETAIL_LEVEL == 2
uniform vec4 sunLightColor = vec4(1.0, 1.0, 1.0, 1.0);
#else
uniform vec4 uSunLightColor = vec4(1.0, 1.0, 1.0, 1.0);
#endif
#if DETAIL_LEVEL >= 1
uniform samplerCube sEnvironmentCubeTexture;
#endif

// Trowbridge-Reitz distribution.
float Distribution(float ndh, float roughness)
{
    float r2 = roughness * roughness;
    float denominator = ndh * ndh * (r2 - 1.0) + 1.0;
    return r2 / max(kPi * denominator * denominator, 1e-7);
}

void main()
{
    const float kTextureBias = -1.0;
    vec4 base = fsColor * uMaterialColor;
    float metalness = uMetalness;
    float roughness = uRoughness * 0.95;
    if (uMaterialTextures != 0)
    {
        base *= texture(sAlbedoTexture, fsTextureUV, kTextureBias);
        metalness = ToLinear(texture(sMetalnessTexture, fsTextureUV, kTextureBias).g) * uMetalness;
        roughness = ToLinear(texture(sRoughnessTexture, fsTextureUV, kTextureBias).r) * uRoughness * 0.95;
    }
    vec3 albedo = base.rgb;
    vec3 V = normalize(fsViewVector);
    vec3 N = normalize(fsViewNormal);
    float ndv = max(0.05, dot(N, V));

    float ior = 1.45 + 2.0 * metalness;
    float f0 = pow((ior - 1.0) / (ior + 1.0), 2.0);
    float F = f0 + (1.0 - f0) * pow(clamp(1.0 - ndv, 0.0, 1.0), 5.0);

    vec3 L = normalize(fsViewSunDirection);
    float ndl = max(0.0, dot(N, L));
#if DETAIL_LEVEL == 2
    float shadow = ShadowFactor(fsShadowCoordinates, clamp(poissonSamples, 1, 16));
    vec3 sunColor = sunLightColor.rgb;
#else
    float shadow = smoothstep(0.0, 0.1, ndl);
    vec3 sunColor = uSunLightColor.rgb;
#endif

    float tint = mix(0.5, 1.0 + 0.75 * shadow, metalness);
    vec3 specularBase = mix(vec3(1.0), albedo, tint);

#if DETAIL_LEVEL >= 1
    // The mip chain's last level stands for the blurriest reflection.
    ivec2 cubeSize = textureSize(sEnvironmentCubeTexture, 0);
    float mipMax = max(floor(log2(float(max(min(cubeSize.x, cubeSize.y), 1)))) - 0.5, 0.0);
    float mip = 0.5 + mipMax * pow(mix(0.05, roughness, ndv), 2.0);
    // The reflection leaves view space by the inverse view, applied like every other row vector here.
    vec3 mirror = normalize(reflect(-V, N) * fsViewToWorld);
    float reflectance = mix(0.25, 0.5, metalness);
    vec3 radiance = 1.25 * reflectance * ToGamma(textureLod(sEnvironmentCubeTexture, mirror, mip).rgb);
    vec3 irradiance =
        reflectance * ToGamma(textureLod(sEnvironmentCubeTexture, normalize(fsWorldNormal), mipMax).rgb);
    specularBase *= radiance;
#endif

    vec3 diffuse = mix(albedo * albedo * (1.0 - metalness), albedo, metalness) *
                   pow(max(ndl, 1e-5), max(1.0 - roughness, 0.0)) * (1.0 - 0.75 * metalness);
    vec3 H = normalize(V + L);
    float ndh = max(0.0, dot(N, H));
    vec3 specular = (specularBase + 0.25 * metalness) * Distribution(ndh, roughness);
    vec3 direct = 1.5 * sunColor * (diffuse + specular) * shadow;

#if DETAIL_LEVEL >= 1
    irradiance *= mix(0.5 * shadow + 0.5, shadow, metalness);
    vec3 indirect = albedo * irradiance * (1.0 - F) + F * mix(radiance, specularBase, ndv) * (0.25 * shadow + 0.75);
#else
    vec3 indirect = albedo * (1.0 - F) + F * mix(vec3(1.0), specularBase, ndv) * (0.25 * shadow + 0.75);
#endif
    vec3 color = max(direct + indirect, vec3(0.0));

    color *= pow(2.0, 1.5);
    color = Aces(color / vec3(4.0, 4.25, 4.5)) * AcesWhite();
    finalFragColor = vec4(ToGamma(color), 1.0) * base.a;
    if (finalFragColor.a < 0.25)
    {
        discard;
    }
}
)";

// Depth only. With the viewport-index extension and several viewports, instance i draws transform i / count
// into viewport i % count, so the four cascades fill in one pass.
constexpr char kShadowPassVertex[] = R"(#version 150
#extension GL_AMD_vertex_shader_viewport_index : enable
in vec3 vsPosition;
in vec4 vsColor;
in vec2 vsTextureUV;

uniform mat4 uObjectToWorld;
uniform int uTotalViewportCount = 1;
uniform int uCurrentViewportIndex = 0;
uniform mat4 uShadowMatrices[4];
uniform int uInstancedRendering;
layout(std140, row_major) uniform ubInstancedObjectTransforms
{
    mat4 instancedTransforms[128];
};

out vec4 fsColor;
out vec2 fsTextureUV;

void main()
{
    int viewportCount = max(uTotalViewportCount, 1);
    mat4 objectToWorld = uObjectToWorld;
    if (uInstancedRendering == 1)
    {
        objectToWorld = instancedTransforms[gl_InstanceID / viewportCount];
    }
    int viewport = clamp(uCurrentViewportIndex, 0, 3);
#ifdef GL_AMD_vertex_shader_viewport_index
    if (viewportCount > 1)
    {
        viewport = clamp(gl_InstanceID % viewportCount, 0, 3);
        gl_ViewportIndex = viewport;
    }
#endif
    gl_Position = vec4(vsPosition, 1.0) * objectToWorld * uShadowMatrices[viewport];
    fsColor = vsColor;
    fsTextureUV = vsTextureUV;
}
)";

// Casters are cut out where albedo texture, vertex colour and material colour multiply to an alpha
// below 0.25. That is the threshold at which the lit fragment discards, so holes that show in the
// lit image also let light into the shadow maps. The colour written is a constant; only the depth
// is used.
constexpr char kShadowPassFragment[] = R"(#version 150
precision highp float;
in vec4 fsColor;
in vec2 fsTextureUV;
out vec4 finalFragColor;
uniform vec4 uMaterialColor = vec4(1.0, 1.0, 1.0, 1.0);
uniform sampler2D sAlbedoTexture;

void main()
{
    vec4 base = fsColor * uMaterialColor * texture(sAlbedoTexture, fsTextureUV);
    if (base.a < 0.25)
    {
        discard;
    }
    finalFragColor = vec4(1.0);
}
)";

// The same depth for casters that cannot be cut away (an untextured material and vertex colours opaque enough):
// without a discard the driver may test and write depth before it runs the fragment stage at all.
constexpr char kShadowPassSolidFragment[] = R"(#version 150
precision highp float;
out vec4 finalFragColor;

void main()
{
    finalFragColor = vec4(1.0);
}
)";

// Instanced particles: position and scale, rotation angles and colour per instance. The rotations are proper
// rotations in the engine's convention (the identity at angle 0), applied x, then y, then z, before the scale and
// the translation.
constexpr char kParticleVertex[] = R"(
in vec3 vsPosition;
in vec3 vsNormal;
in vec4 vsColor;
in vec2 vsTextureUV;

struct ParticleInstance
{
    vec4 positionAndScale;
    vec4 rotation;
    vec4 color;
};
layout(std140) uniform Particle
{
    ParticleInstance instances[128];
};

uniform mat4 uWorldToView;
uniform mat4 uViewToProjection;
uniform vec4 sunLightDirection = vec4(0.0, 1.0, 0.0, 0.0);

out vec4 fsColor;
out vec2 fsTextureUV;
out vec4 fsShadowCoordinates[4];

// GLSL's constructor takes columns; these matrices are written row by row like the engine's.
mat4 FromRows(vec4 row0, vec4 row1, vec4 row2, vec4 row3)
{
    return transpose(mat4(row0, row1, row2, row3));
}

void main()
{
    ParticleInstance particle = instances[gl_InstanceID];
    vec3 c = cos(particle.rotation.xyz);
    vec3 s = sin(particle.rotation.xyz);
    mat4 rotationX = FromRows(vec4(1, 0, 0, 0), vec4(0, c.x, -s.x, 0), vec4(0, s.x, c.x, 0), vec4(0, 0, 0, 1));
    mat4 rotationY = FromRows(vec4(c.y, 0, s.y, 0), vec4(0, 1, 0, 0), vec4(-s.y, 0, c.y, 0), vec4(0, 0, 0, 1));
    mat4 rotationZ = FromRows(vec4(c.z, -s.z, 0, 0), vec4(s.z, c.z, 0, 0), vec4(0, 0, 1, 0), vec4(0, 0, 0, 1));
    float size = particle.positionAndScale.w;
    mat4 scale = FromRows(vec4(size, 0, 0, 0), vec4(0, size, 0, 0), vec4(0, 0, size, 0), vec4(0, 0, 0, 1));
    mat4 translation =
        FromRows(vec4(1, 0, 0, 0), vec4(0, 1, 0, 0), vec4(0, 0, 1, 0), vec4(particle.positionAndScale.xyz, 1));
    mat4 objectToWorld = rotationX * rotationY * rotationZ * scale * translation;

    vec4 worldPosition = vec4(vsPosition, 1.0) * objectToWorld;
    gl_Position = worldPosition * uWorldToView * uViewToProjection;
    vec3 worldNormal = normalize((vec4(vsNormal, 0.0) * objectToWorld).xyz);
    fsColor = vec4(particle.color.rgb, 1.0) * particle.color.a;
    fsTextureUV = vsTextureUV;
    ComputeShadowCoordinates(worldPosition, worldNormal, sunLightDirection.xyz, fsShadowCoordinates);
}
)";

// One shadow comparison (ShadowFactor with 0 samples) in the covering cascade, moved into its
// atlas quadrant. For example, cascade 3 has quadrant (1,1), so its 0..1 coordinates land in
// 0.5..1 on both axes. Shadow is floored at 0.225, so shaded particles keep part of their colour.
// Fragments whose texture and vertex alpha multiply below 0.05 are dropped. The result is
// gamma-encoded but, unlike the lit and sky programs, gets no filmic curve.
constexpr char kParticleFragment[] = R"(
in vec4 fsColor;
in vec2 fsTextureUV;
in vec4 fsShadowCoordinates[4];
out vec4 finalFragColor;
uniform vec4 uMaterialColor = vec4(1.0, 1.0, 1.0, 1.0);
uniform sampler2D sAlbedoTexture;

void main()
{
    float shadow = ShadowFactor(fsShadowCoordinates, 0);
    vec4 texel = texture(sAlbedoTexture, fsTextureUV);
    vec4 material = vec4(uMaterialColor.rgb, 1.0) * (texel.a * fsColor.a);
    float alpha = texel.a * fsColor.a;
    if (alpha < 0.05)
    {
        discard;
    }
    finalFragColor = vec4(ToGamma((fsColor * material * texel).rgb * max(0.225, shadow)), alpha);
}
)";

// Unlit geometry in its vertex colour, placed by uObjectToProjection alone, with the same v * M
// order as the other programs here.
constexpr char kVisualizationVertex[] = R"(#version 150
in vec3 vsPosition;
in vec4 vsColor;
uniform mat4 uObjectToProjection;
out vec4 fsColor;

void main()
{
    gl_Position = vec4(vsPosition, 1.0) * uObjectToProjection;
    fsColor = vsColor;
}
)";

// Writes the interpolated vertex colour unchanged, alpha included.
constexpr char kVisualizationFragment[] = R"(#version 150
precision highp float;
in vec4 fsColor;
out vec4 finalFragColor;

void main()
{
    finalFragColor = fsColor;
}
)";

// The sky on a screen quad at the far plane: a daylight scattering model (Rayleigh and Mie with the sun's
// disc) and the filmic curve. The view ray is the quad's point taken back through the inverse projection.
constexpr char kSkyVertex[] = R"(#version 150
in vec3 vsPosition;
uniform mat4 uObjectToProjection;
out vec3 fsRay;

void main()
{
    vec4 farPoint = vec4(vsPosition.xy, 1.0, 1.0);
    gl_Position = farPoint;
    fsRay = (farPoint * inverse(uObjectToProjection)).xyz;
}
)";

// sunE falls to 0 once the sun is more than kCutoffAngle, a little past a right angle, from
// straight up, so scattered light fades after sunset. Rays below the horizon use a zenith angle of
// 90°, and the colour is scaled from 1 straight up down to 0.75 straight down. The sun's disc is a
// smoothstep over 0.001 of cosine past kSunDiscCosine. With uTonemap on, the default exposure of 1
// doubles the colour and a white of 5 per channel sets the curve; with it off, the colour is
// written without curve or gamma.
constexpr char kSkyFragment[] = R"(
in vec3 fsRay;
out vec4 finalFragColor;

uniform vec4 sunLightDirection = vec4(-0.447766751, 0.373415232, 0.812444329, 0.422158539);
uniform bool uTonemap = true;
uniform vec4 cameraWhiteAndExposure = vec4(5.0, 5.0, 5.0, 1.0);
uniform float luminance = 1.05;
uniform float turbidity = 8.0;
uniform float reileigh = 1.25;

const float kMieCoefficient = 0.005;
const float kMieDirectionalG = 0.8;
const vec3 kPrimaries = vec3(680e-9, 550e-9, 450e-9);
const vec3 kMieK = vec3(0.686, 0.678, 0.666);
const float kMieV = 4.0;
const float kRayleighZenithLength = 8400.0;
const float kMieZenithLength = 1250.0;
const vec3 kUp = vec3(0.0, 1.0, 0.0);
const float kSunIntensity = 1000.0;
const float kCutoffAngle = 3.1415926535 / 1.95;
const float kSteepness = 1.5;
const float kSunDiscCosine = 0.99996192306417 * 0.9995;

void main()
{
    vec3 S = normalize(sunLightDirection.xyz);
    vec3 D = normalize(fsRay);

    float sunfade = 1.0 - clamp(1.0 - exp(sunLightDirection.y / 450000.0), 0.0, 1.0);
    float rayleighCoefficient = reileigh - (1.0 - sunfade);
    float sunE = kSunIntensity * max(0.0, 1.0 - exp(-(kCutoffAngle - acos(clamp(dot(S, kUp), -1.0, 1.0))) / kSteepness));

    vec3 betaR = (0.00054532832366 / vec3(94.0, 40.0, 18.0)) * rayleighCoefficient;
    float c = 0.2 * turbidity * 1e-17;
    vec3 betaM = 0.434 * c * kPi * pow(2.0 * kPi / kPrimaries, vec3(kMieV - 2.0)) * kMieK * kMieCoefficient;

    float zenithAngle = acos(max(0.0, dot(kUp, D)));
    float q = cos(zenithAngle) + 0.15 * pow(93.885 - degrees(zenithAngle), -1.253);
    vec3 Fex = exp(-(betaR * (kRayleighZenithLength / q) + betaM * (kMieZenithLength / q)));

    float cosTheta = dot(D, S);
    float rayleighPhase = (3.0 / (16.0 * kPi)) * (1.0 + pow(cosTheta * 0.5 + 0.5, 2.0));
    float g2 = kMieDirectionalG * kMieDirectionalG;
    float miePhase = (1.0 / (4.0 * kPi)) * (1.0 - g2) / pow(1.0 - 2.0 * kMieDirectionalG * cosTheta + g2, 1.5);
    vec3 betaRTheta = betaR * rayleighPhase;
    vec3 betaMTheta = betaM * miePhase;

    vec3 ratio = sunE * (betaRTheta + betaMTheta) / (betaR + betaM);
    vec3 Lin = pow(ratio * (1.0 - Fex), vec3(1.5)) *
               mix(vec3(1.0), pow(ratio * Fex, vec3(0.5)), clamp(pow(1.0 - dot(kUp, S), 5.0), 0.0, 1.0));
    float sunDisc = smoothstep(kSunDiscCosine, kSunDiscCosine + 0.001, cosTheta);
    vec3 L0 = 0.1 * Fex + 19000.0 * sunE * Fex * sunDisc;

    vec3 color = ((Lin + L0) * 0.04 + vec3(0.0, 0.001, 0.0025) * 0.3) * log2(2.0 / pow(luminance, 4.0));
    color = pow(max(color, vec3(0.0)), vec3(1.0 / (1.2 + 1.2 * sunfade)));
    color = mix(0.75 * color, color, clamp(0.5 * dot(D, kUp) + 0.5, 0.0, 1.0));
    vec3 finalColor = pow(0.75 * color, vec3(2.2));

    if (uTonemap)
    {
        finalColor *= pow(2.0, cameraWhiteAndExposure.w);
        finalColor = Aces(finalColor / cameraWhiteAndExposure.xyz) * AcesWhite();
        finalFragColor = vec4(ToGamma(finalColor), 1.0);
    }
    else
    {
        finalFragColor = vec4(finalColor, 1.0);
    }
}
)";

// Both stages of a lit program start with this same header, so they agree on which varyings exist:
// the four shadow coordinates are declared on both sides at level 2 and on neither otherwise.
// LitHeader(2) yields "#version 150" and "#define DETAIL_LEVEL 2" on two lines.
std::string LitHeader(int detailLevel)
{
    return std::string(kVersion) + "#define DETAIL_LEVEL " + std::to_string(detailLevel) + "\n";
}

// The detail level 0, 1 or 2 only selects which DETAIL_LEVEL branches of the shared lit texts
// compile; the three programs differ in nothing else.
InternalShaderSource LitSource(int detailLevel)
{
    // The vertex stage is header, instanced transforms, shadow-coordinate helper, then the lit
    // vertex main. The fragment stage is header, precision, colour helpers, shadow lookup, then
    // the lit fragment. This order is required: Distribution reads kPi from the colour helpers,
    // and main calls ShadowFactor and Aces.
    return {LitHeader(detailLevel) + kInstancedTransforms + kShadowCoordinateFunctions + kLitVertex,
            LitHeader(detailLevel) + "precision highp float;\n" + kColorFunctions + kShadowFunctions + kLitFragment};
}
} // namespace

// The sky vertex text is complete with its own version line. It puts each quad point at depth 1
// with w 1, on the far plane, and unprojects the same point to get the view ray.
InternalShaderSource SkyShaderSource()
{
    // The fragment gets version, precision and the colour helpers, which supply kPi, Aces,
    // AcesWhite and ToGamma, ahead of its main text.
    return {kSkyVertex, std::string(kVersion) + "precision highp float;\n" + kColorFunctions + kSkyFragment};
}

// Level 0 has no cube and no shadow map: the sun fades over the first 0.1 of N·L, and the indirect
// term uses white where the cube's light would be.
InternalShaderSource NoDetailShaderSource()
{
    return LitSource(0);
}

InternalShaderSource LowDetailShaderSource()
{
    return LitSource(1);
}

// Level 2 adds cascaded shadows. The vertex stage pushes the world position along the normal by up
// to shadowNormalOffset, scaled by how directly the normal faces the sun. It then projects through
// sunCameraView and each cascade's projection, into coordinates that lie in 0..1 after the divide
// by w. The fragment subtracts that cascade's shadowBias from depth before comparing.
InternalShaderSource HighDetailShaderSource()
{
    return LitSource(2);
}

// With the viewport-index extension and 4 viewports, instance 5 draws transform 5 / 4 = 1 into
// viewport 5 % 4 = 1, so 512 instances cover 128 objects in all four cascades. Without the
// extension, or with a count of 1, uCurrentViewportIndex (clamped to 0..3) picks the shadow
// matrix, one cascade per draw.
InternalShaderSource ShadowPassShaderSource()
{
    // Both texts carry their own version line and use none of the shared helpers, so they are
    // returned as they stand.
    return {kShadowPassVertex, kShadowPassFragment};
}

// Pairs the shared shadow vertex stage with a fragment that neither samples a texture nor
// discards. It suits only casters whose every fragment would pass the 0.25 alpha test, because it
// cuts no holes.
InternalShaderSource SolidShadowPassShaderSource()
{
    return {kShadowPassVertex, kShadowPassSolidFragment};
}

// At rotation (0,0,0) with scale 2 and position p, a vertex at (1,0,0) lands at p + (2,0,0). The
// normal goes through the same matrix with w 0, so the translation is ignored, and is then
// normalised, so the scale does not lengthen it. The instance colour's rgb is multiplied by its
// alpha.
InternalShaderSource ParticleShaderSource()
{
    // The vertex stage is version, shadow-coordinate helper (called by main), then the particle
    // main, with no instanced-transform block since particles read their own Particle block. The
    // fragment stage is version, precision, colour and shadow helpers, then the particle main.
    return {std::string(kVersion) + kShadowCoordinateFunctions + kParticleVertex,
            std::string(kVersion) + "precision highp float;\n" + kColorFunctions + kShadowFunctions +
                kParticleFragment};
}

// Both texts carry their own version line and need no helpers, so they are returned unchanged.
InternalShaderSource VisualizationShaderSource()
{
    return {kVisualizationVertex, kVisualizationFragment};
}
} // namespace ofeImplementation
