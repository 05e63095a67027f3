// What a race frame costs against the bare cost of its geometry. On generated tracks (with their obstacles) the
// race scene runs as the game's frame loop runs it, at 1280 x 720 with particles on and the throttle held: one
// fixed step, the frame update, the render through the scene, the render queue, the shadow cascades, the
// particles and the heads-up display, and the presentation of the window. In the same run a plain OpenGL 3.2
// program of this benchmark's own draws, for every race frame, the same meshes at the same transforms from the
// same camera, lit by one directional light without shadows, straight into the window's framebuffer, and
// presents it. The two sides alternate frame by frame in random order, so that the drift of a shared machine
// falls on both. Each track runs with shadows on and off; for each the medians of both sides and their ratio
// are printed (goals: shadows off at most 1.5 times the plain draw, shadows on at most 3 times).
//
// Usage, under a display (Xvfb will do):
//     race_frame_bench [--pictures <folder>] [track number...]   (every generated track by default)
//     xvfb-run -a -s "-screen 0 1920x1080x24" build/release/bench/race_frame_bench 1 20 40
// With --pictures, one more frame of each side is saved there after the timed ones, to see that both draw the
// same geometry.

#include "game/game_settings.hpp"
#include "game/track_manager.hpp"
#include "game_main.hpp"
#include "maple_grove/application/implementation/sdl/mgi_sdl_window.hpp"
#include "maple_grove/application/mg_input.hpp"
#include "maple_grove/core/mg_game_timer.hpp"
#include "maple_grove/game/mg_game_application.hpp"
#include "maple_grove/game/mg_game_scene.hpp"
#include "maple_grove/graphics/mg_screenshot.hpp"
#include "ofe/ofe_mesh_manager.hpp"
#include "ofe/ofe_render_queue.hpp"
#include "scenes/gameplay_scene.hpp"
#include "scenes/scene_manager.hpp"
#include "shaders.hpp"
#include "support/test_support.hpp"

#include <GL/glew.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <unistd.h>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;
using MapleGrove::Math::Matrix4;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// Frames after the opening before timing starts: the environment map and the first shadow maps are drawn.
constexpr int kWarmUpFrames = 10;
constexpr int kTimedFrames = 30;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The window's frame on the screen, waited for, so that the driver's share counts in the frame that caused it.
void Present()
{
    SDL_GL_SwapWindow(mgImplementation::GetSdlWindow());
    glFinish();
}

constexpr char kPlainVertex[] = R"(#version 150
in vec3 vsPosition;
in vec3 vsNormal;
in vec4 vsColor;
uniform mat4 uObjectToWorld;
uniform mat4 uWorldToProjection;
out vec4 fsColor;
out vec3 fsWorldNormal;
void main()
{
    vec4 world = vec4(vsPosition, 1.0) * uObjectToWorld;
    gl_Position = world * uWorldToProjection;
    fsWorldNormal = vsNormal * mat3(uObjectToWorld);
    fsColor = vsColor;
}
)";

constexpr char kPlainFragment[] = R"(#version 150
in vec4 fsColor;
in vec3 fsWorldNormal;
uniform vec3 uSunDirection;
out vec4 finalFragColor;
void main()
{
    float light = 0.2 + 0.8 * max(dot(normalize(fsWorldNormal), uSunDirection), 0.0);
    finalFragColor = vec4(fsColor.rgb * light, fsColor.a);
}
)";

GLuint Compile(GLenum type, char const* source)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// The plain side: its own program and its own copy of every mesh the race draws, each drawn by itself with
// glDrawElements. Matrices are the engine's (row vectors), sent transposed as the engine sends them.
class PlainRenderer
{
public:
    PlainRenderer()
    {
        mProgram = glCreateProgram();
        glAttachShader(mProgram, Compile(GL_VERTEX_SHADER, kPlainVertex));
        glAttachShader(mProgram, Compile(GL_FRAGMENT_SHADER, kPlainFragment));
        glBindAttribLocation(mProgram, 0, "vsPosition");
        glBindAttribLocation(mProgram, 1, "vsNormal");
        glBindAttribLocation(mProgram, 2, "vsColor");
        glBindFragDataLocation(mProgram, 0, "finalFragColor");
        glLinkProgram(mProgram);
        mObjectToWorld = glGetUniformLocation(mProgram, "uObjectToWorld");
        mWorldToProjection = glGetUniformLocation(mProgram, "uWorldToProjection");
        mSunDirection = glGetUniformLocation(mProgram, "uSunDirection");
    }

    struct Placed
    {
        OrchidForge::MeshHandle mesh;
        Matrix4 transform;
    };

    // What the race's render queue holds now, with a copy made of every mesh not seen before.
    std::vector<Placed> Capture()
    {
        std::vector<Placed> placed;
        for (OrchidForge::Graphic const* graphic : OrchidForge::TheRenderQueue().GetGraphics())
        {
            OrchidForge::MeshHandle const& mesh = graphic->GetMesh();
            if (mesh.IsValid() && Upload(mesh))
            {
                placed.push_back({mesh, graphic->GetObjectToWorldTransform()});
            }
        }
        return placed;
    }

    void Draw(std::vector<Placed> const& placed, Matrix4 const& worldToProjection,
              MapleGrove::Math::Vector3 const& sunDirection)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kWidth, kHeight);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glClearColor(0.45f, 0.6f, 0.8f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(mProgram);
        glUniformMatrix4fv(mWorldToProjection, 1, GL_TRUE, static_cast<float const*>(worldToProjection));
        glUniform3f(mSunDirection, sunDirection.x, sunDirection.y, sunDirection.z);
        for (Placed const& object : placed)
        {
            Mesh const& mesh = mMeshes.at(object.mesh.GetSlotIndex());
            glBindVertexArray(mesh.vertexArray);
            glUniformMatrix4fv(mObjectToWorld, 1, GL_TRUE, static_cast<float const*>(object.transform));
            glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
        }
    }

private:
    struct Mesh
    {
        GLuint vertexArray = 0;
        GLsizei indexCount = 0;
    };

    bool Upload(OrchidForge::MeshHandle const& handle)
    {
        if (mMeshes.count(handle.GetSlotIndex()) != 0)
        {
            return true;
        }
        ofeImplementation::MeshImplementation const* data = ofeImplementation::GetMeshData(handle);
        if (data == nullptr || data->GetIndices().empty())
        {
            return false;
        }
        Mesh mesh;
        GLuint buffers[2] = {0, 0};
        glGenVertexArrays(1, &mesh.vertexArray);
        glGenBuffers(2, buffers);
        glBindVertexArray(mesh.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data->GetVertices().size() * sizeof(OrchidForge::MeshVertex)),
                     data->GetVertices().data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data->GetIndices().size() * sizeof(MapleGrove::uint32)),
                     data->GetIndices().data(), GL_STATIC_DRAW);
        const GLsizei stride = sizeof(OrchidForge::MeshVertex);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(24));
        for (GLuint attribute = 0; attribute < 3; ++attribute)
        {
            glEnableVertexAttribArray(attribute);
        }
        mesh.indexCount = GLsizei(data->GetIndices().size());
        mMeshes[handle.GetSlotIndex()] = mesh;
        return true;
    }

    GLuint mProgram = 0;
    GLint mObjectToWorld = -1;
    GLint mWorldToProjection = -1;
    GLint mSunDirection = -1;
    std::map<MapleGrove::uint32, Mesh> mMeshes;
};

// The GL state the plain side changes, put back for the engine, which keeps its own record of what is bound.
class SavedState
{
public:
    SavedState()
    {
        glGetIntegerv(GL_CURRENT_PROGRAM, &mProgram);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &mVertexArray);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &mArrayBuffer);
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &mFrameBuffer);
        glGetIntegerv(GL_VIEWPORT, mViewport);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, mClearColor);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &mDepthMask);
        mDepthTest = glIsEnabled(GL_DEPTH_TEST);
        mCullFace = glIsEnabled(GL_CULL_FACE);
        mBlend = glIsEnabled(GL_BLEND);
    }
    ~SavedState()
    {
        glUseProgram(GLuint(mProgram));
        glBindVertexArray(GLuint(mVertexArray));
        glBindBuffer(GL_ARRAY_BUFFER, GLuint(mArrayBuffer));
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(mFrameBuffer));
        glViewport(mViewport[0], mViewport[1], mViewport[2], mViewport[3]);
        glClearColor(mClearColor[0], mClearColor[1], mClearColor[2], mClearColor[3]);
        glDepthMask(mDepthMask);
        Set(GL_DEPTH_TEST, mDepthTest);
        Set(GL_CULL_FACE, mCullFace);
        Set(GL_BLEND, mBlend);
    }

private:
    static void Set(GLenum capability, GLboolean enabled)
    {
        if (enabled)
        {
            glEnable(capability);
        }
        else
        {
            glDisable(capability);
        }
    }

    GLint mProgram = 0;
    GLint mVertexArray = 0;
    GLint mArrayBuffer = 0;
    GLint mFrameBuffer = 0;
    GLint mViewport[4] = {0, 0, 0, 0};
    GLfloat mClearColor[4] = {0, 0, 0, 0};
    GLboolean mDepthMask = GL_TRUE;
    GLboolean mDepthTest = GL_FALSE;
    GLboolean mCullFace = GL_FALSE;
    GLboolean mBlend = GL_FALSE;
};

template <typename Part> double Milliseconds(Part const& part)
{
    const Clock::time_point start = Clock::now();
    part();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Result
{
    double race = 0.0;
    double plain = 0.0;
};

// Opens the race on the track with shadows on or off as a player's settings would have them, lets it settle,
// then times race frames and plain frames in pairs.
Result RunTrack(GameplayScene& scene, PlainRenderer& plain, int track, bool shadows, std::mt19937& random,
                std::string const& pictures)
{
    GameSettings::SettingsInformation settings = GameSettings::GetSettings();
    settings.show_shadows = shadows;
    GameSettings::SetSettings(settings);
    scene.SetTrackNumber(track);
    MapleGrove::Game::GameScene::ChangeToScene(scene);
    const float step = MapleGrove::Game::GameTimer::GetSecondsPerStep();
    for (int frame = 0; frame < kWarmUpFrames; ++frame)
    {
        MapleGrove::Game::GameScene::PerformFrame(step);
        Present();
    }
    std::vector<double> raceFrames;
    std::vector<double> plainFrames;
    for (int frame = 0; frame < kTimedFrames; ++frame)
    {
        const auto raceFrame = [&]
        {
            raceFrames.push_back(Milliseconds(
                [&]
                {
                    MapleGrove::Game::GameScene::PerformFrame(step);
                    Present();
                }));
        };
        const auto plainFrame = [&]
        {
            // What the race frame just drew, seen from its camera; the meshes copied are bound behind the
            // engine's back too.
            SavedState saved;
            const auto placed = plain.Capture();
            const Matrix4 worldToProjection = scene.GetCamera().GetWorldToView() * scene.GetViewToProjection();
            plainFrames.push_back(Milliseconds(
                [&]
                {
                    plain.Draw(placed, worldToProjection, scene.GetSunLight().mDirection.GetNormalized());
                    Present();
                }));
        };
        if (random() % 2 == 0)
        {
            raceFrame();
            plainFrame();
        }
        else
        {
            // The plain side draws the state the last race frame left.
            plainFrame();
            raceFrame();
        }
    }
    if (!pictures.empty())
    {
        const std::string name = pictures + "/track_" + std::to_string(track) + (shadows ? "_shadows" : "");
        MapleGrove::Game::GameScene::PerformFrame(step);
        MapleGrove::Graphics::Unstable::SaveScreenshot(name + "_race.png");
        Present();
        SavedState saved;
        const auto placed = plain.Capture();
        plain.Draw(placed, scene.GetCamera().GetWorldToView() * scene.GetViewToProjection(),
                   scene.GetSunLight().mDirection.GetNormalized());
        MapleGrove::Graphics::Unstable::SaveScreenshot(name + "_plain.png");
        Present();
    }
    return {Median(raceFrames), Median(plainFrames)};
}
} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path started = std::filesystem::current_path();
    TestSupport::TemporaryDirectory work;
    TestSupport::TemporaryDirectory home;
    std::filesystem::create_directory_symlink(ZINGO_CONTENT_ROOT "/data", work.File("data"));
    if (chdir(work.Path().c_str()) != 0)
    {
        return 1;
    }
    setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    TrackManager::LoadTrackInformation();
    GameSettings::LoadSettings();
    std::vector<int> tracks;
    std::string pictures;
    for (int index = 1; index < argc; ++index)
    {
        if (std::string(argv[index]) == "--pictures" && index + 1 < argc)
        {
            pictures = (started / argv[++index]).string();
            continue;
        }
        tracks.push_back(std::clamp(std::atoi(argv[index]), 1, TrackManager::GetNumberOfTracks()));
    }
    if (tracks.empty())
    {
        for (int track = 1; track <= TrackManager::GetNumberOfTracks(); ++track)
        {
            tracks.push_back(track);
        }
    }

    MapleGrove::Game::GameApplication application(MapleGrove::Application::kWindowed, kWidth, kHeight, false, false);
    ZingoDash::LoadSharedResources();
    SceneManager::CreateSceneManager();
    GameplayScene& scene = SceneManager::GetSceneAs<GameplayScene>(kGameplayScene);
    mgImplementation::OnPressKey(MapleGrove::Application::kUpArrow);
    PlainRenderer plain;
    std::mt19937 random(20240611u);

    std::printf("race frame at %dx%d with particles, against the plain draw of its meshes; medians of %d frames\n",
                kWidth, kHeight, kTimedFrames);
    std::printf("%5s  %8s  %10s  %10s  %6s\n", "track", "shadows", "race ms", "plain ms", "ratio");
    std::vector<double> ratios[2];
    for (int track : tracks)
    {
        for (bool shadows : {true, false})
        {
            const Result result = RunTrack(scene, plain, track, shadows, random, pictures);
            const double ratio = result.race / result.plain;
            ratios[shadows ? 1 : 0].push_back(ratio);
            std::printf("%5d  %8s  %10.2f  %10.2f  %6.2f\n", track, shadows ? "on" : "off", result.race, result.plain,
                        ratio);
            std::fflush(stdout);
        }
    }
    for (bool shadows : {false, true})
    {
        std::vector<double> const& values = ratios[shadows ? 1 : 0];
        std::printf("shadows %-3s: ratio median %.2f, worst %.2f over %zu tracks (goal at most %.1f)\n",
                    shadows ? "on" : "off", Median(values), *std::max_element(values.begin(), values.end()),
                    values.size(), shadows ? 3.0 : 1.5);
    }

    scene.OnClose();
    mgImplementation::mgiCurrentScene = nullptr;
    SceneManager::DestroySceneManager();
    Shaders::UnloadShaders();
    return 0;
}
