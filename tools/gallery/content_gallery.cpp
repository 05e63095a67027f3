// Pictures and previews of the generated content, so it can be judged without the game: every mesh drawn lit by
// the engine from three angles, every sprite of the three sheets drawn by the framework, each family on one
// labelled contact sheet, and a short WAVE preview of every sound event (looping sounds repeated so the seam is
// heard, music cut to its first seconds).
// Usage: content_gallery <content root> <output folder>   (needs a display; `make gallery` runs it under Xvfb)

#include "canvas.hpp"
#include "content_fonts.hpp"
#include "content_output.hpp"
#include "track_layout.hpp"
#include "track_pictures.hpp"

#include "maple_grove/application/mg_realtime_application.hpp"
#include "maple_grove/core/mg_json.hpp"
#include "maple_grove/graphics/implementation/mgi_renderer.hpp"
#include "maple_grove/graphics/mg_camera.hpp"
#include "maple_grove/graphics/mg_render_target.hpp"
#include "maple_grove/graphics/mg_sprite.hpp"
#include "maple_grove/graphics/mg_sprite_manager.hpp"
#include "maple_grove/graphics/mg_text.hpp"
#include "maple_grove/graphics/mg_texture_manager.hpp"
#include "maple_grove/math/mg_matrix.hpp"
#include "ofe/implementation/ofe_mesh_file.hpp"
#include "ofe/ofe_internal_shaders.hpp"
#include "ofe/ofe_material.hpp"
#include "ofe/ofe_matrix_functions.hpp"
#include "ofe/ofe_mesh_manager.hpp"
#include "ofe/ofe_shader_manager.hpp"

#include <GL/glew.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace
{
using Content::Canvas;
using MapleGrove::Math::Matrix4;
using MapleGrove::Math::Vector3;
using MapleGrove::Math::Vector4;

// Supplies the window settings and creates the framework's and the mesh engine's graphics state
// when the context appears. Vertical sync is turned off. Teardown runs in exactly the reverse
// order of creation, so each manager is destroyed before the ones created ahead of it.
class GalleryContext : public MapleGrove::Application::ApplicationHandlerInterface
{
public:
    void CollectWindowProperties(MapleGrove::Application::WindowProperties& properties) override
    {
        properties.mVerticalSync = false;
    }
    void OnCreateGraphicsContext() override
    {
        MapleGrove::Graphics::TextureManager::CreateGraphicsContext();
        MapleGrove::Graphics::RenderTarget::CreateGraphicsContext();
        MapleGrove::Graphics::Text::CreateGraphicsContext();
        OrchidForge::theShaderManager.CreateGraphicsContext();
        OrchidForge::theMeshManager.CreateGraphicsContext();
    }
    void OnDestroyGraphicsContext() override
    {
        OrchidForge::theMeshManager.DestroyGraphicsContext();
        OrchidForge::theShaderManager.DestroyGraphicsContext();
        MapleGrove::Graphics::Text::DestroyGraphicsContext();
        MapleGrove::Graphics::RenderTarget::DestroyGraphicsContext();
        MapleGrove::Graphics::TextureManager::DestroyGraphicsContext();
    }
};

// A target's pixels, top row first, premultiplied as GL holds them.
std::vector<unsigned char> ReadTarget(MapleGrove::Graphics::RenderTarget const& target, int width, int height)
{
    // The size is worked out in size_t, so width * height * 4 cannot overflow int.
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    // Only mip level 0 of the target's texture is read. Afterwards the texture that the framework
    // records as bound to unit 0 is bound again, so GL agrees with that record.
    glBindTexture(GL_TEXTURE_2D, mgImplementation::TextureHandleToID(target.GetTextureHandle()));
    // An alignment of 1 makes GL write rows tightly packed at width * 4 bytes, which is the row
    // stride that the flip below assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const MapleGrove::Graphics::TextureHandle bound = mgImplementation::theBoundTextures[0];
    glBindTexture(GL_TEXTURE_2D, bound.IsValid() ? mgImplementation::TextureHandleToID(bound) : 0);
    std::vector<unsigned char> flipped(pixels.size());
    const size_t row = static_cast<size_t>(width) * 4;
    // GL returns the bottom row first, so the rows are reversed. For a height of 220, output row 0
    // is taken from GL row 219.
    for (int y = 0; y < height; ++y)
    {
        std::copy_n(&pixels[static_cast<size_t>(height - 1 - y) * row], row, &flipped[static_cast<size_t>(y) * row]);
    }
    return flipped;
}

// Labelled tiles laid out in rows on a dark, checkered backdrop (so transparency shows).
class ContactSheet
{
public:
    // The column count must be positive, because Write divides by it.
    ContactSheet(int columns, int tileWidth, int tileHeight) : mColumns(columns), mWidth(tileWidth), mHeight(tileHeight)
    {
    }
    void Add(std::string const& label, Canvas tile) { mTiles.emplace_back(label, std::move(tile)); }

    void Write(Content::Output& output, std::string const& path) const
    {
        const int labelHeight = 26;
        // This is a ceiling division: 7 tiles in 6 columns give 2 rows.
        const int rows = static_cast<int>((mTiles.size() + mColumns - 1) / mColumns);
        // Each cell is surrounded by an 8-pixel gutter and carries a 26-pixel label band below the
        // tile. For 6 columns of 220 pixels, the sheet is 6 * 228 + 8 = 1376 pixels wide. max(1,
        // rows) gives an empty sheet one row of height.
        Canvas sheet(mColumns * (mWidth + 8) + 8, std::max(1, rows) * (mHeight + labelHeight + 8) + 8, 0xFF202428);
        for (size_t i = 0; i < mTiles.size(); ++i)
        {
            const int x = 8 + static_cast<int>(i % mColumns) * (mWidth + 8);
            const int y = 8 + static_cast<int>(i / mColumns) * (mHeight + labelHeight + 8);
            // The backdrop is a checker of 16-pixel squares, and its last row and column are
            // clipped to the tile's size. The colour alternates with the parity of (cx + cy) / 16.
            for (int cy = 0; cy < mHeight; cy += 16)
            {
                for (int cx = 0; cx < mWidth; cx += 16)
                {
                    sheet.FillRect(static_cast<float>(x + cx), static_cast<float>(y + cy),
                                   static_cast<float>(x + std::min(cx + 16, mWidth)),
                                   static_cast<float>(y + std::min(cy + 16, mHeight)),
                                   ((cx + cy) / 16) % 2 ? 0xFF3A3F46 : 0xFF30343A);
                }
            }
            Canvas const& tile = mTiles[i].second;
            // A tile smaller than its cell is centred in it. A larger tile gets a negative offset
            // and overhangs the cell.
            sheet.Draw(tile, x + (mWidth - tile.Width()) / 2, y + (mHeight - tile.Height()) / 2);
            // The label's baseline lies 19 pixels below the tile, inside the label band.
            sheet.Text(Content::RegularFont(), mTiles[i].first, static_cast<float>(x),
                       static_cast<float>(y + mHeight + 19), 16, 0xFFE8E8E8);
        }
        output.WritePng(path, sheet.Width(), sheet.Height(), sheet.ToStraightRgba());
    }

private:
    int mColumns;
    int mWidth;
    int mHeight;
    std::vector<std::pair<std::string, Canvas>> mTiles;
};

constexpr int kMeshView = 220;

// One mesh seen from `direction` (towards the mesh), framed by its bounding sphere, lit from the upper left.
Canvas DrawMesh(OrchidForge::MeshHandle const& mesh, Vector3 const& centre, float radius, Vector3 direction)
{
    using namespace OrchidForge;
    // The target has colour and depth. It is cleared to transparent black, so only the mesh covers
    // the sheet's checker. Culling is off, so open or one-sided faces still show from behind.
    MapleGrove::Graphics::RenderTarget target(kMeshView, kMeshView, MapleGrove::Graphics::kColorAndDepthTarget);
    target.BindRenderTarget();
    mgImplementation::Renderer::BeginDraw();
    ClearBuffers(0x00000000u);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    SetViewToProjection(MapleGrove::Math::CreatePerspectiveRH(0.6f, 1.0f, 0.01f, 1000.0f));
    direction = direction.GetNormalized();
    // The eye sits 3.6 radii back from the centre, against the view direction. A radius of 1 m
    // puts it 3.6 m away.
    const Vector3 eye = centre - direction * (radius * 3.6f);
    const Vector3 up(0.0f, 1.0f, 0.0f);
    Matrix4 view;
    MapleGrove::Math::MatrixCreateLookAt(&view, &eye, &centre, &up);
    SetWorldToView(view);
    // The light comes from the picture's upper left and a little from behind the eye, whichever way the mesh is
    // seen: a light fixed in the world would mirror its highlight straight into a view from above.
    const Vector3 right = (direction ^ up).GetNormalized();
    const Vector3 viewUp = (right ^ direction).GetNormalized();
    const Vector3 sun = (right * -0.6f + viewUp * 0.7f - direction * 0.2f).GetNormalized();
    theShaderManager.BindShader(ofeShaders::theNoDetailShader);
    theShaderManager.SetShaderUniform(ofeShaders::theNoDetailShader, "sunLightDirection",
                                      Vector4(sun.x, sun.y, sun.z, 0.0f));
    MaterialManager::GetMaterial(InvalidMaterial()).ApplyMaterial(0);
    // The object transform is the identity, so the mesh is drawn in its file coordinates, which
    // are the coordinates its centre and radius were measured in.
    SetObjectToWorld(Matrix4());
    theMeshManager.RenderMesh(mesh);
    // The shader is unbound and depth testing is turned off before the target is released, so the
    // sprite drawing that follows does not inherit mesh state.
    theShaderManager.BindShader(InvalidShader());
    glDisable(GL_DEPTH_TEST);
    target.UnbindRenderTarget();
    return Canvas::FromPremultipliedRgba(kMeshView, kMeshView, ReadTarget(target, kMeshView, kMeshView));
}

void DrawMeshFamily(Content::Output& output, std::string const& folder, std::vector<std::string> const& files)
{
    ContactSheet sheet(6, kMeshView, kMeshView);
    for (const std::string& file : files)
    {
        ofeImplementation::MeshFileData data;
        // An unreadable file is recorded as a failure and skipped, and the rest of the family is
        // still drawn.
        if (ofeImplementation::ReadMeshFile(file, data) != ofeImplementation::MeshFileResult::kLoaded)
        {
            output.Fail("cannot read " + file);
            continue;
        }
        Vector3 low(1e9f, 1e9f, 1e9f);
        Vector3 high(-1e9f, -1e9f, -1e9f);
        for (const auto& vertex : data.vertices)
        {
            low = Vector3(std::min(low.x, vertex.position.x), std::min(low.y, vertex.position.y),
                          std::min(low.z, vertex.position.z));
            high = Vector3(std::max(high.x, vertex.position.x), std::max(high.y, vertex.position.y),
                           std::max(high.z, vertex.position.z));
        }
        const Vector3 centre = (low + high) * 0.5f;
        // The radius has a floor of 0.05, so a tiny or flat mesh still gets a nonzero camera
        // distance of 0.05 * 3.6 = 0.18.
        const float radius = std::max(0.05f, (high - low).Magnitude() * 0.5f);
        // The file is loaded a second time into the mesh manager for drawing. The data read above
        // only provides the bounds. The mesh is destroyed once its three views are taken.
        const OrchidForge::MeshHandle mesh = OrchidForge::theMeshManager.CreateMeshFromFile(file);
        const std::string name = std::filesystem::path(file).stem().string();
        // Front three-quarter (the car's nose is -z), side and from above.
        sheet.Add(name, DrawMesh(mesh, centre, radius, Vector3(0.7f, -0.45f, 0.8f)));
        sheet.Add(name + " (side)", DrawMesh(mesh, centre, radius, Vector3(-1.0f, -0.05f, 0.0f)));
        sheet.Add(name + " (top)", DrawMesh(mesh, centre, radius, Vector3(0.05f, -1.0f, 0.3f)));
        OrchidForge::theMeshManager.DestroyMesh(mesh);
    }
    sheet.Write(output, "meshes_" + folder + ".png");
}

void DrawSpriteSheet(Content::Output& output, std::string const& sheetName, std::string const& file)
{
    using namespace MapleGrove::Graphics;
    // The sheet is loaded into the sprite manager under sheetName. Its JSON is then read again,
    // only to list the sprite names in file order.
    if (!theSpriteManager.LoadSpriteSheetFromFile(sheetName, file))
    {
        output.Fail("cannot load " + file);
        return;
    }
    const MapleGrove::Core::DynamicStructure json = MapleGrove::Core::LoadJsonFile(file);
    ContactSheet sheet(4, 320, 200);
    for (const MapleGrove::Core::DynamicStructure& entry : json["sprites"])
    {
        const std::string name = entry["name"].AsString();
        Sprite sprite(sheetName, name);
        const int width = sprite.GetPixelWidth();
        const int height = sprite.GetPixelHeight();
        // Large sprites are shown scaled to fit their tile.
        const float scale = std::min({1.0f, 320.0f / static_cast<float>(width), 200.0f / static_cast<float>(height)});
        // Each shown side is at least 1 pixel, so the render target is never empty.
        const int shownWidth = std::max(1, static_cast<int>(static_cast<float>(width) * scale));
        const int shownHeight = std::max(1, static_cast<int>(static_cast<float>(height) * scale));
        // The target is colour-only and sized exactly to the shown sprite. It is cleared to
        // transparent with no active camera set, so only the sprite's own alpha reaches the sheet.
        RenderTarget target(shownWidth, shownHeight, kColorTarget);
        SetActiveCamera(static_cast<Camera*>(nullptr));
        target.BindRenderTarget();
        mgImplementation::Renderer::BeginDraw();
        mgImplementation::Renderer::ClearScreen(0.0f, 0.0f, 0.0f, 0.0f);
        sprite.SetScale(scale, scale);
        sprite.SetPosition(0.0f, 0.0f);
        sprite.Render();
        target.UnbindRenderTarget();
        // The label gives the sprite's unscaled size, even when the tile shows it shrunk.
        sheet.Add(name + " " + std::to_string(width) + "x" + std::to_string(height),
                  Canvas::FromPremultipliedRgba(shownWidth, shownHeight, ReadTarget(target, shownWidth, shownHeight)));
    }
    sheet.Write(output, "sprites_" + sheetName + ".png");
}

// The samples of a sound file as 16-bit mono or stereo, with its rate and channel count.
bool DecodeSound(std::string const& file, std::vector<short>& samples, int& rate, int& channels)
{
    // The decoder is chosen by extension. ".ogg" files go through libvorbisfile, and any other
    // file is read as WAVE.
    if (file.size() > 4 && file.substr(file.size() - 4) == ".ogg")
    {
        OggVorbis_File vorbis;
        if (ov_fopen(file.c_str(), &vorbis) != 0)
        {
            return false;
        }
        vorbis_info const* info = ov_info(&vorbis, -1);
        rate = static_cast<int>(info->rate);
        channels = info->channels;
        char buffer[8192];
        int section = 0;
        long read = 0;
        // The arguments ask for little-endian, 16-bit, signed samples. ov_read returns a byte
        // count. The loop stops at 0 (the end) or at a negative value (an error), and it keeps
        // whatever was decoded before the stop.
        while ((read = ov_read(&vorbis, buffer, sizeof(buffer), 0, 2, 1, &section)) > 0)
        {
            // read counts bytes, so each pass appends read / 2 samples.
            samples.insert(samples.end(), reinterpret_cast<short*>(buffer), reinterpret_cast<short*>(buffer + read));
        }
        ov_clear(&vorbis);
        return true;
    }
    std::ifstream input(file, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    // The WAVE path expects the 44-byte canonical layout: channels at byte 22, the rate at byte 24
    // and samples from byte 44. Files shorter than the header are rejected.
    if (bytes.size() < 44)
    {
        return false;
    }
    channels = bytes[22] | (bytes[23] << 8);
    rate = static_cast<int>(bytes[24] | (bytes[25] << 8) | (bytes[26] << 16) | (bytes[27] << 24));
    // Testing i + 1 drops a trailing odd byte instead of reading past the end.
    for (size_t i = 44; i + 1 < bytes.size(); i += 2)
    {
        samples.push_back(static_cast<short>(bytes[i] | (bytes[i + 1] << 8)));
    }
    return true;
}

// Writes the samples as a canonical 44-byte-header PCM WAVE file with interleaved 16-bit samples,
// under "sounds/<event>.wav" in the output.
void WritePreview(Content::Output& output, std::string const& event, std::vector<short> const& samples, int rate,
                  int channels)
{
    std::vector<unsigned char> bytes;
    // Appends value in little-endian order, count bytes long.
    const auto put = [&bytes](unsigned value, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            bytes.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
        }
    };
    const unsigned size = static_cast<unsigned>(samples.size() * 2);
    bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts everything after its own 8-byte header: the remaining 36 header bytes
    // plus the data.
    put(36 + size, 4);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(16, 4);
    put(1, 2);
    put(static_cast<unsigned>(channels), 2);
    put(static_cast<unsigned>(rate), 4);
    // This is the byte rate, and the block size follows it. For 44,100 Hz stereo they come to
    // 176,400 bytes per second and 4 bytes per block.
    put(static_cast<unsigned>(rate * channels * 2), 4);
    put(static_cast<unsigned>(channels * 2), 2);
    put(16, 2);
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    put(size, 4);
    for (const short sample : samples)
    {
        // Casting to unsigned short keeps the sample's two's-complement bits for the byte split.
        put(static_cast<unsigned short>(sample), 2);
    }
    output.WriteBytes("sounds/" + event + ".wav", bytes);
}

void WriteSoundPreviews(Content::Output& output)
{
    // The path is relative to the content root, which main makes the current directory.
    const MapleGrove::Core::DynamicStructure table = MapleGrove::Core::LoadJsonFile("data/audio/audio_events.json");
    const std::string root = table["root_path"].AsString() + "/";
    for (const MapleGrove::Core::DynamicStructure& event : table["audio_events"])
    {
        const std::string name = event["name"].AsString();
        std::vector<short> samples;
        int rate = 0;
        int channels = 1;
        // Events that fail to decode, or that report no positive rate, are recorded as failures
        // and skipped.
        if (!DecodeSound(root + event["source"].AsString(), samples, rate, channels) || rate <= 0)
        {
            output.Fail("cannot decode the sound of " + name);
            continue;
        }
        if (event["music"].AsBooleanWithDefault(false))
        {
            // The first twelve seconds and the last three run into the first three: the loop point.
            const size_t second = static_cast<size_t>(rate * channels);
            std::vector<short> preview(samples.begin(), samples.begin() + std::min(samples.size(), 12 * second));
            preview.insert(preview.end(), samples.end() - std::min(samples.size(), 3 * second), samples.end());
            preview.insert(preview.end(), samples.begin(), samples.begin() + std::min(samples.size(), 3 * second));
            samples = preview;
        }
        else if (event["looping"].AsBooleanWithDefault(false))
        {
            // Three more copies are appended, so the loop plays four times and its seam is heard
            // three times.
            const std::vector<short> once = samples;
            for (int repeat = 0; repeat < 3; ++repeat)
            {
                samples.insert(samples.end(), once.begin(), once.end());
            }
        }
        WritePreview(output, name, samples, rate, channels);
    }
}

// A top-down picture of every track with its objects, under "tracks/".
void DrawTracks(Content::Output& gallery)
{
    for (const Content::TrackDescription& description : Content::TrackDescriptions())
    {
        Content::TrackLayout layout;
        std::string error;
        // A track whose text cannot be laid out is recorded with its error and skipped.
        if (!Content::LayOutTrack(description.text, layout, error))
        {
            gallery.Fail(description.name + ": " + error);
            continue;
        }
        Canvas canvas(1024, 1024, 0xFF2B6E9C);
        Content::DrawTrackMap(canvas, layout, 0, 0, 1024, 1024, false);
        gallery.WritePng("tracks/" + description.name + ".png", canvas.Width(), canvas.Height(),
                         canvas.ToStraightRgba());
    }
}

// Lists the ".msh" files in a folder, optionally including its subfolders. The list is sorted, so
// tiles appear in the same order whatever order the directory reports. Iterating a folder that
// does not exist throws std::filesystem::filesystem_error.
std::vector<std::string> MeshesIn(std::string const& folder, bool recursive)
{
    std::vector<std::string> files;
    const auto consider = [&files](std::filesystem::directory_entry const& entry)
    {
        if (entry.path().extension() == ".msh")
        {
            files.push_back(entry.path().string());
        }
    };
    if (recursive)
    {
        for (auto const& entry : std::filesystem::recursive_directory_iterator(folder))
        {
            consider(entry);
        }
    }
    else
    {
        for (auto const& entry : std::filesystem::directory_iterator(folder))
        {
            consider(entry);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}
} // namespace

int main(int argumentCount, char** argumentValues)
{
    if (argumentCount != 3)
    {
        fprintf(stderr, "usage: content_gallery <content root> <output folder>\n");
        return 2;
    }
    // The output folder is made absolute before the working directory changes. Otherwise a
    // relative output path would resolve against the content root.
    const std::string output = std::filesystem::absolute(argumentValues[2]).string();
    // Every data path below is relative to the content root.
    std::filesystem::current_path(argumentValues[1]);
    Content::Output gallery(output);

    GalleryContext context;
    MapleGrove::Application::RealtimeApplication application(context);
    // The application is opened before the internal shaders are loaded and before any drawing,
    // which all run inside its graphics context.
    application.Open();
    OrchidForge::LoadInternalShaders();

    DrawMeshFamily(gallery, "racecar", MeshesIn("data/meshes/racecar", false));
    DrawMeshFamily(gallery, "track_objects", MeshesIn("data/track_objects", true));
    // The road pieces as they are drawn; their collision slabs have no colours to show.
    std::vector<std::string> segments = MeshesIn("data/track_segments", false);
    // Collision meshes are removed by name, so only the render meshes of the road pieces are
    // drawn.
    segments.erase(std::remove_if(segments.begin(), segments.end(),
                                  [](std::string const& file)
                                  { return file.find("_collision.msh") != std::string::npos; }),
                   segments.end());
    DrawMeshFamily(gallery, "track_segments", segments);
    DrawTracks(gallery);
    // Only the top level of "data/meshes" is listed here. The racecar subfolder is left out
    // because it was already drawn, and debris and particles are added explicitly.
    std::vector<std::string> others = MeshesIn("data/meshes", false);
    for (const char* folder : {"data/meshes/debris", "data/meshes/particles"})
    {
        const std::vector<std::string> more = MeshesIn(folder, false);
        others.insert(others.end(), more.begin(), more.end());
    }
    DrawMeshFamily(gallery, "other", others);

    DrawSpriteSheet(gallery, "interface_sheet", "data/interface/interface_sheet.json");
    DrawSpriteSheet(gallery, "game_icons_sheet", "data/interface/game_icons_sheet.json");
    DrawSpriteSheet(gallery, "alpha_notice_sheet", "data/alpha_notice_sheet.json");
    WriteSoundPreviews(gallery);

    application.Close();
    printf("content_gallery: %zu files in %s\n", gallery.Written().size(), output.c_str());
    // The program returns 1 if any failure was recorded along the way. The files already written
    // stay in place.
    return gallery.Succeeded() ? 0 : 1;
}
