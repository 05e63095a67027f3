// What 2D drawing costs through the framework, against a plain GL 3.2 program drawing the same quads.
//
// Per frame, N sprites and N boxes at 1280 x 720 (N = 150, 1,000, 10,000): once as drawn pixels, and once with
// a 1 x 1 scissor, where rasterising costs next to nothing and what remains is submission. The plain program
// builds the same quads on the CPU each frame and draws them in one streamed batch with one texture (the boxes
// sample a white texel of it). Each figure is the median of the frames' times, with glFinish closing every frame
// so the GPU's share is counted. Run under Xvfb: xvfb-run -a -s "-screen 0 1920x1080x24" renderer_2d_bench

#include "maple_grove/application/mg_realtime_application.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "maple_grove/graphics/mg_basic_shapes.hpp"
#include "maple_grove/graphics/mg_graphic_list.hpp"
#include "maple_grove/graphics/mg_render_target.hpp"
#include "maple_grove/graphics/mg_sprite.hpp"
#include "maple_grove/graphics/mg_text.hpp"
#include "maple_grove/graphics/mg_texture_manager.hpp"

#include <GL/glew.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace
{
using MapleGrove::uint32;
using MapleGrove::uint8;
using MapleGrove::Graphics::TextureHandle;
using MapleGrove::Math::Vector2;
using Clock = std::chrono::steady_clock;
namespace Renderer = mgImplementation::Renderer;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// kSpriteSize is both the side of the sprite texture and each sprite quad's size. MakeQuads keeps
// positions below kWidth - kSpriteSize and kHeight - kSpriteSize, so every sprite and every
// smaller box lies wholly on screen.
constexpr int kSpriteSize = 32;
constexpr float kBoxWidth = 24.0f;
constexpr float kBoxHeight = 16.0f;
// MedianFrameMilliseconds runs kFrames + 3 frames and drops the first three. With 40 kept times it
// takes index 20 after sorting, the upper of the two middle values.
constexpr int kFrames = 40;

// Asks for a 1280 x 720 window without vertical sync. It creates the texture manager's, render
// targets' and text's graphics contexts when the window's context exists, and destroys them in the
// reverse order.
class BenchHandler : public MapleGrove::Application::ApplicationHandlerInterface
{
public:
    void CollectWindowProperties(MapleGrove::Application::WindowProperties& properties) override
    {
        properties.mWindowWidth = kWidth;
        properties.mWindowHeight = kHeight;
        properties.mVerticalSync = false;
    }
    void OnCreateGraphicsContext() override
    {
        MapleGrove::Graphics::TextureManager::CreateGraphicsContext();
        MapleGrove::Graphics::RenderTarget::CreateGraphicsContext();
        MapleGrove::Graphics::Text::CreateGraphicsContext();
    }
    void OnDestroyGraphicsContext() override
    {
        MapleGrove::Graphics::Text::DestroyGraphicsContext();
        MapleGrove::Graphics::RenderTarget::DestroyGraphicsContext();
        MapleGrove::Graphics::TextureManager::DestroyGraphicsContext();
    }
};

// One quad of the scene: where it goes and how it looks, shared by both ways of drawing.
struct Quad
{
    float x;
    float y;
    float width;
    float height;
    // Packed as the plain program reads it, four normalized unsigned bytes. FrameworkScene never
    // reads this field and builds its own Color for boxes.
    uint32 colorABGR;
    // True for sprites, which sample the whole texture. False for boxes, which in the plain
    // program sample only texel (0, 0).
    bool textured;
};

// A sprite image with a soft edge; texel (0, 0) is opaque white for the plain program's boxes.
std::vector<uint32> SpriteImageARGB()
{
    std::vector<uint32> argb(kSpriteSize * kSpriteSize);
    for (int y = 0; y < kSpriteSize; ++y)
    {
        for (int x = 0; x < kSpriteSize; ++x)
        {
            // Distance in texels to the nearest border. For example, x = 1, y = 10 gives 1 and
            // alpha 64; from 4 inward alpha is 255.
            const int edge = std::min(std::min(x, y), std::min(kSpriteSize - 1 - x, kSpriteSize - 1 - y));
            const uint32 alpha = edge >= 4 ? 255u : static_cast<uint32>(64 * edge);
            argb[y * kSpriteSize + x] =
                (alpha << 24) | (static_cast<uint32>(x * 8) << 16) | (0x80u << 8) | static_cast<uint32>(y * 8);
        }
    }
    // Texel (0, 0) has edge 0 and so alpha 0 from the loop. Overwriting it afterwards makes it the
    // opaque white that the plain boxes sample.
    argb[0] = 0xFFFFFFFFu;
    return argb;
}

std::vector<Quad> MakeQuads(int count, bool interleaved)
{
    // A fixed seed gives the same positions for a given count on every call. Each loop pass draws
    // four values, sprite then box, from the one generator.
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> across(0.0f, kWidth - kSpriteSize);
    std::uniform_real_distribution<float> down(0.0f, kHeight - kSpriteSize);
    std::vector<Quad> sprites;
    std::vector<Quad> boxes;
    for (int index = 0; index < count; ++index)
    {
        // Floored to whole pixels.
        sprites.push_back({std::floor(across(random)), std::floor(down(random)), static_cast<float>(kSpriteSize),
                           static_cast<float>(kSpriteSize), 0xFFFFFFFFu, true});
        boxes.push_back(
            {std::floor(across(random)), std::floor(down(random)), kBoxWidth, kBoxHeight, 0xBF207FE0u, false});
    }
    // Interleaved order alternates sprite, box, sprite, box; grouped puts all sprites before all
    // boxes. Either way quads holds 2 * count entries, and the printed draws per frame show how
    // the framework's count depends on that order.
    std::vector<Quad> quads;
    for (int index = 0; index < count; ++index)
    {
        quads.push_back(sprites[index]);
        if (interleaved)
        {
            quads.push_back(boxes[index]);
        }
    }
    if (!interleaved)
    {
        quads.insert(quads.end(), boxes.begin(), boxes.end());
    }
    return quads;
}

// The framework's way: a graphic list of sprites and box shapes.
class FrameworkScene
{
public:
    // Building the graphic list is timed here, apart from the frame times, and Measure prints it
    // on its own line.
    FrameworkScene(std::vector<Quad> const& quads, TextureHandle texture)
    {
        const auto started = Clock::now();
        for (Quad const& quad : quads)
        {
            MapleGrove::Graphics::Graphic* graphic = nullptr;
            if (quad.textured)
            {
                graphic = new MapleGrove::Graphics::Sprite(texture, 0, 0, 0, 0);
            }
            else
            {
                MapleGrove::Graphics::Color color(0xFFE07F20u);
                color.SetColor(0.75f, color.GetRed(), color.GetGreen(), color.GetBlue());
                graphic = new MapleGrove::Graphics::BoxShape(quad.width, quad.height, color, Vector2(0.0f, 0.0f));
            }
            graphic->SetPosition(quad.x, quad.y);
            mList.AddGraphic(graphic);
        }
        mBuildSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    }

    // Measure calls this once untimed and reads Renderer::GetDrawCount before and after to learn
    // how many draw calls one frame issues.
    void Draw() const
    {
        Renderer::BeginDraw();
        mList.Render();
        Renderer::EndDraw();
    }

    double GetBuildSeconds() const { return mBuildSeconds; }

private:
    MapleGrove::Graphics::GraphicList mList;
    double mBuildSeconds = 0.0;
};

// A plain GL 3.2 program of its own: the quads built into one buffer each frame and drawn with one call.
class PlainScene
{
public:
    explicit PlainScene(std::vector<Quad> const& quads) : mQuads(quads)
    {
        // Maps pixel coordinates to clip space with y flipped: x = 0 becomes -1, x = 1280 becomes
        // 1, and y = 0 is the top edge. The color is premultiplied by its alpha to suit the
        // GL_ONE, GL_ONE_MINUS_SRC_ALPHA blend used in Draw.
        const char* vertexSource = R"(#version 150
in vec2 position;
in vec4 color;
in vec2 uv;
out vec4 fragmentColor;
out vec2 fragmentUV;
uniform vec2 screenSize;
void main()
{
    gl_Position = vec4(position.x / screenSize.x * 2.0 - 1.0, 1.0 - position.y / screenSize.y * 2.0, 0.0, 1.0);
    fragmentColor = vec4(color.rgb * color.a, color.a);
    fragmentUV = uv;
}
)";
        const char* fragmentSource = R"(#version 150
in vec4 fragmentColor;
in vec2 fragmentUV;
out vec4 finalColor;
uniform sampler2D image;
void main()
{
    finalColor = texture(image, fragmentUV) * fragmentColor;
}
)";
        mProgram = glCreateProgram();
        for (auto [kind, source] :
             {std::make_pair(GL_VERTEX_SHADER, vertexSource), std::make_pair(GL_FRAGMENT_SHADER, fragmentSource)})
        {
            const GLuint shader = glCreateShader(kind);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(mProgram, shader);
            // Once attached, a deleted shader is only flagged and is freed together with the
            // program.
            glDeleteShader(shader);
        }
        // Locations must be bound before linking to take effect. Indices 0, 1 and 2 match the
        // glVertexAttribPointer calls below.
        glBindAttribLocation(mProgram, 0, "position");
        glBindAttribLocation(mProgram, 1, "color");
        glBindAttribLocation(mProgram, 2, "uv");
        glLinkProgram(mProgram);

        // Converts the ARGB words to premultiplied RGBA bytes. For example, a texel with alpha 64
        // and red 8 stores red 8 * 64 / 255 = 2.
        const std::vector<uint32> argb = SpriteImageARGB();
        std::vector<uint8> rgba(argb.size() * 4);
        for (size_t index = 0; index < argb.size(); ++index)
        {
            const uint32 alpha = argb[index] >> 24;
            rgba[index * 4 + 0] = static_cast<uint8>(((argb[index] >> 16) & 0xFF) * alpha / 255);
            rgba[index * 4 + 1] = static_cast<uint8>(((argb[index] >> 8) & 0xFF) * alpha / 255);
            rgba[index * 4 + 2] = static_cast<uint8>((argb[index] & 0xFF) * alpha / 255);
            rgba[index * 4 + 3] = static_cast<uint8>(alpha);
        }
        glGenTextures(1, &mTexture);
        glBindTexture(GL_TEXTURE_2D, mTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSpriteSize, kSpriteSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

        glGenVertexArrays(1, &mVertexArray);
        glBindVertexArray(mVertexArray);
        glGenBuffers(1, &mBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
        // Offsets 0, 8 and 12 follow the Vertex members: two floats of position, the packed color,
        // then u and v.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(8));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(12));
        for (GLuint attribute = 0; attribute < 3; ++attribute)
        {
            glEnableVertexAttribArray(attribute);
        }
        // Unbound so that later framework calls cannot change this vertex array's setup.
        glBindVertexArray(0);
    }

    ~PlainScene()
    {
        glDeleteBuffers(1, &mBuffer);
        glDeleteVertexArrays(1, &mVertexArray);
        glDeleteTextures(1, &mTexture);
        glDeleteProgram(mProgram);
    }

    void Draw()
    {
        mVertices.clear();
        // Half a texel: u = v = 0.5 / 32 samples the centre of texel (0, 0). Linear filtering then
        // returns exactly that opaque white, and a box shows its vertex color alone.
        const float white = 0.5f / kSpriteSize;
        for (Quad const& quad : mQuads)
        {
            const float left = quad.textured ? 0.0f : white;
            const float right = quad.textured ? 1.0f : white;
            const float right_x = quad.x + quad.width;
            const float bottom = quad.y + quad.height;
            // left and right serve as both u and v. The top-left corner (x, y) gets (0, 0), so
            // image row 0 lands at the top of a sprite.
            const Vertex corners[4] = {{quad.x, bottom, quad.colorABGR, left, right},
                                       {quad.x, quad.y, quad.colorABGR, left, left},
                                       {right_x, bottom, quad.colorABGR, right, right},
                                       {right_x, quad.y, quad.colorABGR, right, left}};
            // Two triangles, 0-1-2 and 2-1-3, make six vertices per quad. At N = 10,000 that is
            // 20,000 quads and 120,000 vertices, uploaded every frame.
            for (int corner : {0, 1, 2, 2, 1, 3})
            {
                mVertices.push_back(corners[corner]);
            }
        }
        glUseProgram(mProgram);
        glUniform2f(glGetUniformLocation(mProgram, "screenSize"), kWidth, kHeight);
        glBindTexture(GL_TEXTURE_2D, mTexture);
        glBindVertexArray(mVertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
        // The whole buffer is respecified each frame with GL_STREAM_DRAW, so the upload counts in
        // the plain side's time.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mVertices.size() * sizeof(Vertex)), mVertices.data(),
                     GL_STREAM_DRAW);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(mVertices.size()));
        glBindVertexArray(0);
        // Leaves mgImplementation::mgiBasicShaderProgram current for the framework's draws that
        // follow.
        glUseProgram(mgImplementation::mgiBasicShaderProgram);
    }

private:
    struct Vertex
    {
        float x;
        float y;
        uint32 color;
        float u;
        float v;
    };

    std::vector<Quad> mQuads;
    std::vector<Vertex> mVertices;
    GLuint mProgram = 0;
    GLuint mTexture = 0;
    GLuint mVertexArray = 0;
    GLuint mBuffer = 0;
};

// The median of kFrames frames in milliseconds, each cleared, drawn and finished.
double MedianFrameMilliseconds(std::function<void()> const& draw, bool scissored)
{
    std::vector<double> times;
    // The first three frames are dropped as warm-up; see the check on frame >= 3.
    for (int frame = 0; frame < kFrames + 3; ++frame)
    {
        const auto started = Clock::now();
        // Scissoring is switched off before clearing, since glClear obeys the scissor box. Every
        // frame on both sides therefore pays for a full-screen clear.
        glDisable(GL_SCISSOR_TEST);
        Renderer::ClearScreen(0.0f, 0.0f, 0.0f, 1.0f);
        if (scissored)
        {
            glEnable(GL_SCISSOR_TEST);
            // Only the bottom-left pixel can be written, so the draw costs almost nothing to
            // rasterise and the time left is mostly submission.
            glScissor(0, 0, 1, 1);
        }
        draw();
        // Waits for the GPU, so its work is counted in the frame that caused it.
        glFinish();
        const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
        if (frame >= 3)
        {
            times.push_back(milliseconds);
        }
    }
    glDisable(GL_SCISSOR_TEST);
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void Measure(int count, bool interleaved, TextureHandle texture)
{
    const std::vector<Quad> quads = MakeQuads(count, interleaved);
    FrameworkScene framework(quads, texture);
    PlainScene plain(quads);

    // One untimed framework draw counts the draw calls per frame. The same count is printed for
    // both scissor settings.
    const size_t drawsBefore = Renderer::GetDrawCount();
    framework.Draw();
    glFinish();
    const size_t draws = Renderer::GetDrawCount() - drawsBefore;

    for (bool scissored : {false, true})
    {
        // Each side runs its full 43 frames in turn, framework first. A ratio above 1 means the
        // framework is slower.
        const double ours = MedianFrameMilliseconds([&] { framework.Draw(); }, scissored);
        const double theirs = MedianFrameMilliseconds([&] { plain.Draw(); }, scissored);
        std::printf("N = %5d %-11s %-10s  framework %8.3f ms  plain %8.3f ms  ratio %5.2f  draws/frame %zu\n", count,
                    interleaved ? "interleaved" : "grouped", scissored ? "submission" : "frame", ours, theirs,
                    ours / theirs, draws);
    }
    std::printf("N = %5d %-11s building the graphic list of %zu graphics: %.3f ms\n", count,
                interleaved ? "interleaved" : "grouped", quads.size(), framework.GetBuildSeconds() * 1000.0);
}
} // namespace

int main()
{
    BenchHandler handler;
    MapleGrove::Application::RealtimeApplication application(handler);
    application.Open();
    // Without a renderer, nothing can be drawn, so the run stops with status 1.
    if (!Renderer::mgiIsRendererAvailable)
    {
        std::fprintf(stderr, "renderer_2d_bench: no window with an OpenGL 3.2 core context (run under Xvfb)\n");
        return 1;
    }
    glViewport(0, 0, kWidth, kHeight);

    const std::vector<uint32> argb = SpriteImageARGB();
    // The framework's texture is made from the same ARGB words that PlainScene converts for
    // itself.
    const TextureHandle texture = MapleGrove::Graphics::theTextureManager.CreateTextureFromPixelData(
        reinterpret_cast<uint8 const*>(argb.data()), kSpriteSize, kSpriteSize);

    std::printf("2D drawing at %d x %d, N sprites + N boxes a frame; median of %d frames\n", kWidth, kHeight, kFrames);
    // Six Measure calls: grouped, then interleaved, each at 150, 1,000 and 10,000. Each call
    // prints a frame line, a submission line and a build time.
    for (bool interleaved : {false, true})
    {
        for (int count : {150, 1000, 10000})
        {
            Measure(count, interleaved, texture);
        }
    }
    // Destroyed before the application closes.
    MapleGrove::Graphics::theTextureManager.DestroyTexture(texture);
    application.Close();
    return 0;
}
