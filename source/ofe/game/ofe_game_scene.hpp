#pragma once
// The base of every 3D scene. On top of a framework scene it keeps a perspective projection, a camera, a sky and a
// sun, cascaded shadow maps (on by default), slots for eight environment cube maps, 3D particles that can be
// turned off, and an off-screen target: the 3D image is rendered there first and then put on the window, beneath
// the 2D graphics of the scene.
//
// A frame updates the particles, the target's size, the projection and the frame-rate counter; a render refreshes
// the environment maps and the shadow cascades, draws the perspective part through OnPerspectiveRender (whose
// default draws the sky, the render queue lit by the sun and the particles) and then the orthographic part.
// Everything but the render works without a graphics context, so a scene can run headless.

#include "maple_grove/game/mg_game_scene.hpp"
#include "maple_grove/math/mg_angle.hpp"
#include "ofe/ofe_camera.hpp"
#include "ofe/ofe_cascaded_shadow_maps.hpp"
#include "ofe/ofe_light.hpp"
#include "ofe/ofe_shader_manager.hpp"

#include <cstddef>
#include <memory>

namespace ofeImplementation
{
struct GameSceneData;
} // namespace ofeImplementation

namespace OrchidForge
{
class CubeRenderTarget;

struct EnvironmentMapSettings
{
    // Side of each face in texels; 0 means no map.
    MapleGrove::uint16 size = 0;
    // Draw the map again every frame instead of once.
    bool reRender = false;
};

namespace Express
{
class Sky;
} // namespace Express
} // namespace OrchidForge

namespace OrchidForge::Game
{
class GameScene : public MapleGrove::Game::GameScene
{
public:
    static constexpr size_t kEnvironmentMapCount = 8;

    // The built-in programs must exist already: the scene copies their handles.
    GameScene(MapleGrove::Math::AngleType<float> const& fieldOfView, float nearPlane, float farPlane);
    ~GameScene() override;

    void OnSimulate() override;
    void OnUpdate(float deltaTime) override;
    void OnRender() const override;
    void OnOpen() override;
    void OnClose() override;
    void OnRuntimeReload() override;

    // The sky, the render queue and the particles; subclasses that draw more call this first.
    virtual void OnPerspectiveRender() const = 0;
    // The 3D image stretched over the screen, then the scene's 2D graphics.
    virtual void OnOrthographicRender() const;

    // The invalid handle selects the built-in program.
    void SetHighDetailShader(ShaderHandle const& shader);
    void SetLowDetailShader(ShaderHandle const& shader);
    void EnableParticles();
    void DisableParticles();
    bool AreParticlesEnabled() const;
    // New shadow maps from the settings; the old ones go.
    void EnableShadows(ShadowSettings const& settings);
    void DisableShadows();
    bool AreShadowsEnabled() const;
    // The shadow maps, or null while shadows are off or not drawn yet.
    CascadedShadowMaps const* GetShadowMaps() const;
    ShadowSettings const& GetShadowSettings() const;

    // An index above 7 is reported and changes nothing. A size of 0 removes the map, except map 0, which is
    // kept (reported) with re-rendering off.
    void EnableEnvironmentMap(std::size_t mapIndex, EnvironmentMapSettings const& settings);
    void DisableEnvironmentMap(std::size_t mapIndex);
    void BindEnvironmentMap(std::size_t mapIndex, bool bind, unsigned char textureUnit);
    CubeRenderTarget const* GetEnvironmentMap(std::size_t mapIndex) const;

    void HackSetCameraShakeTransform(MapleGrove::Math::Matrix4 const& transform);
    // Effective with the next update.
    void SetFieldOfView(MapleGrove::Math::AngleType<float> const& fieldOfView);
    float GetFarPlane() const;
    float GetNearPlane() const;
    MapleGrove::Math::Matrix4 const& GetViewToProjection() const;
    OrchidForge::Camera const& GetCamera() const;
    OrchidForge::Camera& GetCamera();
    Light const& GetSunLight() const;
    Light& GetSunLight();
    Express::Sky& GetSky();
    // Frames counted in the last completed second.
    MapleGrove::uint32 GetCurrentFrameRate() const;
    // Made at the window's size (at least 100 x 100) when first needed, and again when the window's size changed.
    MapleGrove::Graphics::RenderTarget const& GetSceneTarget() const;
    // Makes now the targets the scene's first render would make: the scene target at the window's size and the
    // shadow maps while shadows are on. A scene that opens later calls it while nothing else is drawn (behind a
    // loading screen), so its first frame is as quick as the following ones; the targets are those the scene
    // keeps, so nothing is held twice.
    void PrepareRenderTargets() const;
    // Draws the scene once where nothing shows it: into the window's hidden buffer, which the next frame clears
    // before it is presented. Whatever the scene's first frame makes is made now; on a software renderer that is
    // above all the programs compiled for the scene's states and formats, which take longer than the frame itself
    // and stay with the programs. A scene that opens later calls it while nothing else is drawn (behind a loading
    // screen), set up as it will be when it opens. The scene target is made and kept as by any render; the
    // shadow pass draws into a small atlas of its own, given back afterwards, and shadow maps made before stay.
    void DrawOutOfSight() const;

    // Pixels from the top-left corner (y down); z is the view depth, not divided.
    MapleGrove::Math::Vector3 WorldPositionToScreenPosition(MapleGrove::Math::Vector3 const& position) const;
    MapleGrove::Math::Vector3 WorldPositionToScreenPosition(MapleGrove::Math::Vector3 const& position, float width,
                                                            float height) const;

protected:
    void BeginPerspectiveRender() const;
    void EndPerspectiveRender() const;

private:
    void UpdateProjection();
    void RenderEnvironmentMaps() const;
    // The render queue's main pass, then the sky.
    void RenderQueueThenSky(MapleGrove::Math::Matrix4 const& worldToView) const;
    MapleGrove::Graphics::RenderTarget& SceneTarget() const;
    void PrepareShadowMaps() const;
    // Whether a copy of the 3D image onto the window gives the pixels its sprite would: a sky covers the view, no
    // 2D camera offset or transform moves the image and the image has the window's size.
    bool IsImageCopiedToWindow() const;

    std::unique_ptr<ofeImplementation::GameSceneData> mData;
};

// The scene's projection: the field of view divided by the aspect ratio is the vertical angle.
MapleGrove::Math::Matrix4 ComputeSceneProjection(float fieldOfView, float aspectRatio, float nearPlane, float farPlane);
} // namespace OrchidForge::Game
