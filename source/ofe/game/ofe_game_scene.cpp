#include "ofe/game/ofe_game_scene.hpp"

#include "maple_grove/core/mg_error.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "maple_grove/graphics/mg_camera.hpp"
#include "maple_grove/graphics/mg_graphic.hpp"
#include "maple_grove/graphics/mg_render_target.hpp"
#include "maple_grove/graphics/mg_sprite.hpp"
#include "maple_grove/graphics/mg_texture_manager.hpp"
#include "ofe/express/ofe_sky.hpp"
#include "ofe/ofe_cube_render_target.hpp"
#include "ofe/ofe_internal_shaders.hpp"
#include "ofe/ofe_material.hpp"
#include "ofe/ofe_matrix_functions.hpp"
#include "ofe/ofe_particle_manager.hpp"
#include "ofe/ofe_render_queue.hpp"
#include "ofe/ofe_visualization.hpp"

#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace ofeImplementation
{
using MapleGrove::Math::Matrix4;
using OrchidForge::CubeRenderTarget;
using OrchidForge::EnvironmentMapSettings;

struct GameSceneData
{
    float fieldOfView = 0.0f;
    Matrix4 viewToProjection;
    std::unique_ptr<MapleGrove::Graphics::RenderTarget> sceneTarget;
    OrchidForge::ShadowSettings shadowSettings;
    // Made at the first frame that draws with them, not with the scene: a scene built at start-up costs nothing
    // until it is shown.
    std::unique_ptr<OrchidForge::CascadedShadowMaps> shadowMaps;
    bool shadowsEnabled = true;
    std::array<EnvironmentMapSettings, OrchidForge::Game::GameScene::kEnvironmentMapCount> environmentSettings;
    std::array<std::unique_ptr<CubeRenderTarget>, OrchidForge::Game::GameScene::kEnvironmentMapCount> environmentMaps;
    // Maps kept through an enabling with their size: drawn again at the next render, as a new one would be.
    std::array<bool, OrchidForge::Game::GameScene::kEnvironmentMapCount> environmentStale{};
    std::unique_ptr<OrchidForge::Express::Sky> sky;
    OrchidForge::Light sun;
    OrchidForge::ShaderHandle highDetailShader;
    OrchidForge::ShaderHandle lowDetailShader;
    OrchidForge::Camera camera;
    Matrix4 cameraShake;
    Matrix4 savedViewToProjection;
    Matrix4 savedWorldToView;
    Matrix4 savedObjectToWorld;
    bool inPerspective = false;
    bool particlesEnabled = true;
    float farPlane = 0.0f;
    float nearPlane = 0.0f;
    float frameTimeAccumulator = 0.0f;
    MapleGrove::uint32 frameCount = 0;
    MapleGrove::uint32 frameRate = 0;
};
} // namespace ofeImplementation

namespace OrchidForge::Game
{
using MapleGrove::Core::TriggerError;
using MapleGrove::Graphics::theTextureManager;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;
namespace Renderer = mgImplementation::Renderer;

namespace
{
constexpr MapleGrove::uint8 kShadowUnit = 3;
constexpr MapleGrove::uint8 kEnvironmentUnit = 7;
constexpr MapleGrove::Graphics::PixelSpace kSmallestTarget = 100;
constexpr MapleGrove::uint16 kOutOfSightShadowMapSize = 64;
// Environment maps get depth too, so a reflection shows the nearest surface whatever the drawing order.
constexpr MapleGrove::Graphics::TargetType kEnvironmentTargetType = MapleGrove::Graphics::kColorAndDepthTarget;

struct CubeFace
{
    Vector3 direction;
    Vector3 up;
};
// The usual cube-map orientation of the six faces (+X, -X, +Y, -Y, +Z, -Z), so the lit programs' lookups find
// what lies in each direction.
const CubeFace kCubeFaces[6] = {
    {{1, 0, 0}, {0, -1, 0}},  {{-1, 0, 0}, {0, -1, 0}}, {{0, 1, 0}, {0, 0, 1}},
    {{0, -1, 0}, {0, 0, -1}}, {{0, 0, 1}, {0, -1, 0}},  {{0, 0, -1}, {0, -1, 0}},
};
const Vector3 kEnvironmentCentre(0.0f, 3.0f, 0.0f);

OrchidForge::MeshHandle CreateSkyQuad()
{
    std::vector<MeshVertex> vertices(4);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (size_t index = 0; index < 4; ++index)
    {
        vertices[index].position = Vector3(corners[index][0], corners[index][1], 0.0f);
        vertices[index].normal = Vector3(0.0f, 0.0f, 1.0f);
        vertices[index].color = 0xFFFFFFFFu;
        vertices[index].textureUV = MapleGrove::Math::Vector2(0.0f, 0.0f);
    }
    return theMeshManager.CreateMeshFromData(vertices, {0, 2, 1, 2, 3, 1}, 15);
}

MapleGrove::Graphics::PixelSpace TargetSide(MapleGrove::Graphics::PixelSpace screen)
{
    return std::max(screen, kSmallestTarget);
}

bool IsMapIndexValid(std::size_t mapIndex)
{
    if (mapIndex >= GameScene::kEnvironmentMapCount)
    {
        TriggerError(__FILE__, __LINE__, "ofeExternalError: mapIndex is out of range.");
        return false;
    }
    return true;
}
} // namespace

Matrix4 ComputeSceneProjection(float fieldOfView, float aspectRatio, float nearPlane, float farPlane)
{
    const float t = std::tan(fieldOfView / aspectRatio * 0.5f);
    Matrix4 projection(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    projection[0] = 1.0f / (aspectRatio * t);
    projection[5] = 1.0f / t;
    projection[10] = -(nearPlane + farPlane) / (farPlane - nearPlane);
    projection[11] = -1.0f;
    projection[14] = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    return projection;
}

GameScene::GameScene(MapleGrove::Math::AngleType<float> const& fieldOfView, float nearPlane, float farPlane)
    : mData(std::make_unique<ofeImplementation::GameSceneData>())
{
    mData->fieldOfView = fieldOfView.AsRadians();
    mData->nearPlane = nearPlane;
    mData->farPlane = farPlane;
    UpdateProjection();
    mData->environmentSettings[0] = {256, true};
    mData->environmentMaps[0] = std::make_unique<CubeRenderTarget>(256, kEnvironmentTargetType);

    const MeshHandle quad = CreateSkyQuad();
    mData->sky = std::make_unique<Express::Sky>(Express::SkySettings(), ofeShaders::theSkyShader, quad);
    // The sky holds its own reference now.
    if (quad.IsValid())
    {
        theMeshManager.DestroyMesh(quad);
    }
    mData->highDetailShader = ofeShaders::theHighDetailShader;
    mData->lowDetailShader = ofeShaders::theLowDetailShader;
}

GameScene::~GameScene()
{
    mData->sky.reset();
    for (size_t slot = kEnvironmentMapCount; slot-- > 0;)
    {
        mData->environmentMaps[slot].reset();
    }
    mData->shadowMaps.reset();
    mData->sceneTarget.reset();
}

void GameScene::OnSimulate()
{
    MapleGrove::Game::GameScene::OnSimulate();
}

void GameScene::OnUpdate(float deltaTime)
{
    if (mData->particlesEnabled)
    {
        theParticleManager.UpdateParticles(deltaTime);
    }
    SceneTarget();
    UpdateProjection();
    mData->frameTimeAccumulator += deltaTime;
    ++mData->frameCount;
    if (mData->frameTimeAccumulator > 1.0f)
    {
        mData->frameRate = mData->frameCount;
        mData->frameTimeAccumulator -= 1.0f;
        mData->frameCount = 0;
    }
    MapleGrove::Game::GameScene::OnUpdate(deltaTime);
}

MapleGrove::Graphics::RenderTarget& GameScene::SceneTarget() const
{
    std::unique_ptr<MapleGrove::Graphics::RenderTarget>& target = mData->sceneTarget;
    const auto width = TargetSide(MapleGrove::Graphics::ScreenWidth());
    const auto height = TargetSide(MapleGrove::Graphics::ScreenHeight());
    if (!target || target->GetWidth() != width || target->GetHeight() != height)
    {
        // The old one goes first, so the two are never held at once.
        target.reset();
        target =
            std::make_unique<MapleGrove::Graphics::RenderTarget>(width, height, MapleGrove::Graphics::kColorTarget);
    }
    return *target;
}

void GameScene::PrepareShadowMaps() const
{
    if (mData->shadowsEnabled && !mData->shadowMaps)
    {
        mData->shadowMaps = std::make_unique<CascadedShadowMaps>(mData->shadowSettings);
    }
}

void GameScene::PrepareRenderTargets() const
{
    SceneTarget();
    PrepareShadowMaps();
}

void GameScene::DrawOutOfSight() const
{
    if (!Renderer::mgiIsRendererAvailable)
    {
        return;
    }
    ofeImplementation::GameSceneData& data = *mData;
    // The shadow pass draws into an atlas of its own at the smallest size, given back afterwards: what the
    // renderer makes for the pass depends on the atlas's format, not on its size, and the scene's own atlas is
    // the largest target it has, which a caller may not want held before the scene opens.
    std::unique_ptr<OrchidForge::CascadedShadowMaps> keptShadowMaps = std::move(data.shadowMaps);
    const OrchidForge::ShadowSettings shadowSettings = data.shadowSettings;
    data.shadowSettings.mapSize = kOutOfSightShadowMapSize;

    Renderer::ClearScreen(0.0f, 0.0f, 0.0f, 0.0f);
    Renderer::BeginDraw();
    Render();
    Renderer::EndDraw();

    data.shadowMaps = std::move(keptShadowMaps);
    data.shadowSettings = shadowSettings;
}

void GameScene::OnOpen()
{
    MapleGrove::Game::GameScene::OnOpen();
    mData->frameTimeAccumulator = 0.0f;
    mData->frameCount = 0;
    mData->frameRate = 0;
    UpdateProjection();
    mData->camera.LookAt(Vector3(0.0f, 0.0f, 0.0f), Vector3(10.0f, 10.0f, 10.0f), Vector3(0.0f, 1.0f, 0.0f));
}

void GameScene::OnClose()
{
    MapleGrove::Game::GameScene::OnClose();
}

void GameScene::OnRuntimeReload()
{
    MapleGrove::Game::GameScene::OnRuntimeReload();
    theShaderManager.CheckAndReloadShaders();
    theMeshManager.CheckAndReloadMeshes();
    MaterialManager::CheckAndReloadMaterials();
    theParticleManager.ReloadModifiedSheets();
}

void GameScene::UpdateProjection()
{
    const float width = static_cast<float>(MapleGrove::Graphics::ScreenWidth());
    const float height = static_cast<float>(MapleGrove::Graphics::ScreenHeight());
    // A window not yet sized has no aspect ratio; square until it has one.
    const float aspect = width > 0.0f && height > 0.0f ? width / height : 1.0f;
    mData->viewToProjection = ComputeSceneProjection(mData->fieldOfView, aspect, mData->nearPlane, mData->farPlane);
}

void GameScene::OnRender() const
{
    if (!ofeShaders::theShadersCreated)
    {
        TriggerError(__FILE__, __LINE__,
                     "ofeError: The Orchid Forge Engine Shaders have not been loaded. Call LoadInternalShaders().");
        return;
    }
    // Our own GL calls follow: the 2D drawing that waits goes first.
    Renderer::Flush();
    theTextureManager.BindTexture(MapleGrove::Graphics::kBlankTexture, 0);
    ofeImplementation::GameSceneData& data = *mData;
    data.savedViewToProjection = OrchidForge::GetViewToProjection();
    data.savedWorldToView = OrchidForge::GetWorldToView();
    data.savedObjectToWorld = OrchidForge::GetObjectToWorld();

    RenderEnvironmentMaps();
    PrepareShadowMaps();
    if (data.shadowMaps)
    {
        data.sky->SetVisible(false);
        data.shadowMaps->InitializeCascadedShadowMaps(data.shadowSettings, data.viewToProjection,
                                                      data.camera.ComputeView(), data.sun);
        data.shadowMaps->RenderShadowTargets(data.shadowSettings);
        data.sky->SetVisible(true);
    }
    theShaderManager.BindShader(InvalidShader());
    OrchidForge::SetViewToProjection(data.savedViewToProjection);
    OrchidForge::SetWorldToView(data.savedWorldToView);
    OrchidForge::SetObjectToWorld(data.savedObjectToWorld);

    BeginPerspectiveRender();
    OnPerspectiveRender();
    EndPerspectiveRender();
    OnOrthographicRender();
}

void GameScene::BeginPerspectiveRender() const
{
    ofeImplementation::GameSceneData& data = *mData;
    // The 3D image is laid on the screen through the 2D program, which takes it as premultiplied colour and blends
    // it by its alpha. With a sky nothing is left undrawn: the image is a picture of the world, opaque everywhere,
    // its alpha set to 1 by the clear and kept there whatever the 3D programs write. Without one the image starts
    // transparent and takes the alpha the programs write, blended as their colour is: what lies behind shows
    // where nothing was drawn and through particles and translucent surfaces drawn over nothing.
    const bool sky = data.sky->IsVisible();
    SceneTarget().BindRenderTargetKeepingContents();
    const float clear = sky ? 1.0f : 0.0f;
    glClearColor(clear, clear, clear, clear);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, sky ? GL_FALSE : GL_TRUE);
    if (data.inPerspective)
    {
        TriggerError(__FILE__, __LINE__, "Attempting to BeginPerspectiveRender, already setup!");
    }
    theShaderManager.BindShader(Visualization::GetShaderHandle());
    theTextureManager.BindTexture(MapleGrove::Graphics::kBlankTexture, 0);
    data.savedViewToProjection = OrchidForge::GetViewToProjection();
    data.savedWorldToView = OrchidForge::GetWorldToView();
    data.savedObjectToWorld = OrchidForge::GetObjectToWorld();
    data.camera.ApplyView();
    OrchidForge::SetViewToProjection(data.viewToProjection);
    data.sun.ApplyLighting();
    data.inPerspective = true;
}

void GameScene::EndPerspectiveRender() const
{
    ofeImplementation::GameSceneData& data = *mData;
    if (!data.inPerspective)
    {
        TriggerError(__FILE__, __LINE__, "Attempting to EndPerspectiveRender, not currently setup!");
    }
    theShaderManager.BindShader(InvalidShader());
    OrchidForge::SetViewToProjection(data.savedViewToProjection);
    OrchidForge::SetWorldToView(data.savedWorldToView);
    OrchidForge::SetObjectToWorld(data.savedObjectToWorld);
    data.inPerspective = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    data.sceneTarget->UnbindRenderTarget();
}

void GameScene::OnPerspectiveRender() const
{
    ofeImplementation::GameSceneData const& data = *mData;
    const Matrix4 view = data.camera.GetWorldToView() * data.cameraShake;
    CubeRenderTarget const* environment = data.environmentMaps[0].get();

    theShaderManager.BindShader(ofeShaders::theSkyShader);
    data.sun.ApplyLighting();

    const bool shadows = data.shadowMaps != nullptr;
    ShaderHandle const& lit = shadows ? data.highDetailShader : data.lowDetailShader;
    theShaderManager.BindShader(lit);
    if (shadows)
    {
        data.shadowMaps->BindShadowTextures(kShadowUnit, data.shadowSettings);
    }
    if (environment != nullptr)
    {
        environment->BindCubeMapColorTexture(true, kEnvironmentUnit);
        theShaderManager.SetShaderUniform(lit, "sEnvironmentCubeTexture", static_cast<int>(kEnvironmentUnit));
    }
    data.sun.ApplyLighting();
    TheRenderQueue().SetViewVolume(view * data.viewToProjection);
    RenderQueueThenSky(view);
    TheRenderQueue().ClearViewVolume();

    if (data.particlesEnabled)
    {
        theShaderManager.BindShader(ofeShaders::theParticleShader);
        OrchidForge::SetObjectToWorld(OrchidForge::GetObjectToWorld());
        if (shadows)
        {
            data.shadowMaps->BindShadowTextures(kShadowUnit, data.shadowSettings);
        }
        else
        {
            CascadedShadowMaps::BindFalseShadowTextures(kShadowUnit, data.shadowSettings);
        }
        data.sun.ApplyLighting();
        theParticleManager.RenderParticles();
    }
    if (environment != nullptr)
    {
        environment->BindCubeMapColorTexture(false, kEnvironmentUnit);
    }
    if (shadows)
    {
        data.shadowMaps->UnbindShadowTextures(kShadowUnit);
    }
}

void GameScene::OnOrthographicRender() const
{
    MapleGrove::Graphics::RenderTarget const& target = *mData->sceneTarget;
    const float width = static_cast<float>(MapleGrove::Graphics::ScreenWidth());
    const float height = static_cast<float>(MapleGrove::Graphics::ScreenHeight());
    if (IsImageCopiedToWindow())
    {
        // Opaque everywhere and laid pixel for pixel at the window's corner: a copy gives the sprite's pixels for a
        // fraction of the work.
        target.CopyColorToScreen(MapleGrove::Graphics::ScreenWidth(), MapleGrove::Graphics::ScreenHeight());
    }
    else
    {
        // A sprite of the whole image through the renderer's matrices, so that a 2D camera moves it and what lies
        // behind shows where nothing was drawn. The target's first row is the image's bottom one.
        MapleGrove::Graphics::Sprite image(target.GetTextureHandle(), 0, 0, 0, 0);
        image.SetFlippedVertically(true);
        image.SetScale(width / static_cast<float>(target.GetWidth()), height / static_cast<float>(target.GetHeight()));
        image.Render();
    }
    MapleGrove::Game::GameScene::OnRender();
}

bool GameScene::IsImageCopiedToWindow() const
{
    MapleGrove::Graphics::RenderTarget const& target = *mData->sceneTarget;
    const MapleGrove::Math::Vector2 camera = MapleGrove::Graphics::GetActiveCamera().GetPositionWithShake();
    return mData->sky->IsVisible() && camera.x == 0.0f && camera.y == 0.0f &&
           Renderer::GetObjectToWorld() == Matrix4() && Renderer::GetWorldToView() == Matrix4() &&
           target.GetWidth() == MapleGrove::Graphics::ScreenWidth() &&
           target.GetHeight() == MapleGrove::Graphics::ScreenHeight();
}

// The sky lies on the far plane behind everything and its program is the dearest per pixel: drawn after the rest,
// the depth test leaves it only the pixels nothing else covers. Everything in front of it is opaque, so the
// picture is the same as when it is drawn first.
void GameScene::RenderQueueThenSky(Matrix4 const& worldToView) const
{
    OrchidForge::Express::Sky const& sky = *mData->sky;
    TheRenderQueue().Render(worldToView, 1, sky.IsVisible() ? &sky : nullptr);
}

void GameScene::RenderEnvironmentMaps() const
{
    ofeImplementation::GameSceneData& data = *mData;
    for (size_t slot = 0; slot < kEnvironmentMapCount; ++slot)
    {
        CubeRenderTarget const* target = data.environmentMaps[slot].get();
        if (target == nullptr ||
            (target->IsTextureValid() && !data.environmentSettings[slot].reRender && !data.environmentStale[slot]))
        {
            continue;
        }
        data.environmentStale[slot] = false;
        target->BindRenderTarget();
        // 90 degrees on a square: each face sees exactly its sixth of the directions.
        const Matrix4 square = ComputeSceneProjection(2.0f * std::atan(1.0f), 1.0f, data.nearPlane, data.farPlane);
        for (size_t face = 0; face < 6; ++face)
        {
            OrchidForge::Camera camera;
            camera.LookAt(kEnvironmentCentre + kCubeFaces[face].direction, kEnvironmentCentre, kCubeFaces[face].up);
            target->BindCubeFaceRenderTarget(face);
            theShaderManager.BindShader(ofeShaders::theSkyShader);
            OrchidForge::SetViewToProjection(square);
            camera.ApplyView();
            data.sun.ApplyLighting();
            theShaderManager.BindShader(ofeShaders::theNoDetailShader);
            data.sun.ApplyLighting();
            // Each face sees a sixth of the directions: what lies wholly beside it is not sent.
            TheRenderQueue().SetViewVolume(camera.GetWorldToView() * square);
            RenderQueueThenSky(camera.GetWorldToView());
            TheRenderQueue().ClearViewVolume();
        }
        target->UnbindRenderTarget();
    }
}

void GameScene::SetHighDetailShader(ShaderHandle const& shader)
{
    mData->highDetailShader = shader.IsValid() ? shader : ofeShaders::theHighDetailShader;
}

void GameScene::SetLowDetailShader(ShaderHandle const& shader)
{
    mData->lowDetailShader = shader.IsValid() ? shader : ofeShaders::theLowDetailShader;
}

void GameScene::EnableParticles()
{
    mData->particlesEnabled = true;
}

void GameScene::DisableParticles()
{
    mData->particlesEnabled = false;
}

bool GameScene::AreParticlesEnabled() const
{
    return mData->particlesEnabled;
}

void GameScene::EnableShadows(ShadowSettings const& settings)
{
    // Maps of the same settings are kept: they are drawn anew every frame, and a new atlas would cost its
    // allocation for the same picture. Others go at once; the new ones are made at the next render.
    if (mData->shadowsEnabled && settings == mData->shadowSettings)
    {
        return;
    }
    mData->shadowMaps.reset();
    mData->shadowSettings = settings;
    mData->shadowsEnabled = true;
}

void GameScene::DisableShadows()
{
    mData->shadowMaps.reset();
    mData->shadowsEnabled = false;
}

bool GameScene::AreShadowsEnabled() const
{
    return mData->shadowsEnabled;
}

CascadedShadowMaps const* GameScene::GetShadowMaps() const
{
    return mData->shadowMaps.get();
}

ShadowSettings const& GameScene::GetShadowSettings() const
{
    return mData->shadowSettings;
}

void GameScene::EnableEnvironmentMap(std::size_t mapIndex, EnvironmentMapSettings const& settings)
{
    if (!IsMapIndexValid(mapIndex))
    {
        return;
    }
    mData->environmentSettings[mapIndex] = settings;
    if (settings.size != 0)
    {
        std::unique_ptr<CubeRenderTarget>& map = mData->environmentMaps[mapIndex];
        // A map of that size is kept and drawn again, as a new one would be.
        if (map && map->GetWidth() == settings.size)
        {
            mData->environmentStale[mapIndex] = true;
            return;
        }
        map.reset();
        map = std::make_unique<CubeRenderTarget>(settings.size, kEnvironmentTargetType);
        return;
    }
    if (mapIndex == 0)
    {
        TriggerError(__FILE__, __LINE__, "mgExternalError: mapIndex is 0, and that EnvironmentMap cannot be disabled.");
        mData->environmentSettings[0].reRender = false;
        if (mData->environmentMaps[0])
        {
            mData->environmentSettings[0].size = mData->environmentMaps[0]->GetWidth();
        }
        return;
    }
    mData->environmentMaps[mapIndex].reset();
}

void GameScene::DisableEnvironmentMap(std::size_t mapIndex)
{
    EnableEnvironmentMap(mapIndex, EnvironmentMapSettings{0, false});
}

void GameScene::BindEnvironmentMap(std::size_t mapIndex, bool bind, unsigned char textureUnit)
{
    if (!IsMapIndexValid(mapIndex) || !mData->environmentMaps[mapIndex])
    {
        return;
    }
    mData->environmentMaps[mapIndex]->BindCubeMapColorTexture(bind, textureUnit);
    theShaderManager.SetShaderUniform(theShaderManager.GetCurrentShader(), "sEnvironmentCubeTexture",
                                      static_cast<int>(textureUnit));
}

CubeRenderTarget const* GameScene::GetEnvironmentMap(std::size_t mapIndex) const
{
    return mapIndex < kEnvironmentMapCount ? mData->environmentMaps[mapIndex].get() : nullptr;
}

void GameScene::HackSetCameraShakeTransform(Matrix4 const& transform)
{
    mData->cameraShake = transform;
}

void GameScene::SetFieldOfView(MapleGrove::Math::AngleType<float> const& fieldOfView)
{
    mData->fieldOfView = fieldOfView.AsRadians();
}

float GameScene::GetFarPlane() const
{
    return mData->farPlane;
}

float GameScene::GetNearPlane() const
{
    return mData->nearPlane;
}

Matrix4 const& GameScene::GetViewToProjection() const
{
    return mData->viewToProjection;
}

OrchidForge::Camera const& GameScene::GetCamera() const
{
    return mData->camera;
}

OrchidForge::Camera& GameScene::GetCamera()
{
    return mData->camera;
}

Light const& GameScene::GetSunLight() const
{
    return mData->sun;
}

Light& GameScene::GetSunLight()
{
    return mData->sun;
}

Express::Sky& GameScene::GetSky()
{
    return *mData->sky;
}

MapleGrove::uint32 GameScene::GetCurrentFrameRate() const
{
    return mData->frameRate;
}

MapleGrove::Graphics::RenderTarget const& GameScene::GetSceneTarget() const
{
    return SceneTarget();
}

Vector3 GameScene::WorldPositionToScreenPosition(Vector3 const& position) const
{
    return WorldPositionToScreenPosition(position, static_cast<float>(MapleGrove::Graphics::ScreenWidth()),
                                         static_cast<float>(MapleGrove::Graphics::ScreenHeight()));
}

Vector3 GameScene::WorldPositionToScreenPosition(Vector3 const& p, float width, float height) const
{
    const Matrix4 m = mData->camera.GetWorldToView() * mData->viewToProjection;
    const float w = p.x * m[3] + p.y * m[7] + p.z * m[11] + m[15];
    const float x = ((p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12]) / w * 0.5f + 0.5f) * width;
    const float y = (0.5f - (p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13]) / w * 0.5f) * height;
    const float z = p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14];
    return Vector3(x, y, z);
}
} // namespace OrchidForge::Game
