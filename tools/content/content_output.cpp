/*
 * Writes every generated file below the content root. Each writer turns its relative path into a
 * full one through Prepare, which creates the folder and records the path, and then writes bytes,
 * JSON, a mesh or a PNG. A failure is printed and marks the run as failed without stopping it, so
 * later files are still written and main reports the data folder as incomplete.
 */
#include "content_output.hpp"

#include "maple_grove/core/mg_json.hpp"
#include "mesh_builder.hpp"

#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace Content
{
MapleGrove::Core::DynamicStructure JsonVector(MapleGrove::Math::Vector3 const& vector)
{
    MapleGrove::Core::DynamicStructure array;
    array.PushValue(vector.x);
    array.PushValue(vector.y);
    array.PushValue(vector.z);
    return array;
}

Output::Output(std::string root) : mRoot(std::move(root)) {}

std::string Output::Prepare(std::string const& relative)
{
    const std::filesystem::path path = std::filesystem::path(mRoot) / relative;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error)
    {
        Fail("cannot create the folder of " + path.string() + ": " + error.message());
    }
    // The path is recorded even when its folder could not be made or the write fails later, so
    // Written lists the files attempted, not only those that were written.
    mWritten.push_back(relative);
    return path.string();
}

void Output::WriteBytes(std::string const& relative, std::vector<unsigned char> const& bytes)
{
    const std::string path = Prepare(relative);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<char const*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // flush returns the stream, whose state also reflects a file that never opened or a write that
    // failed, so all of these end up here.
    if (!file.flush())
    {
        Fail("cannot write " + path);
    }
}

void Output::WriteText(std::string const& relative, std::string const& text)
{
    WriteBytes(relative, std::vector<unsigned char>(text.begin(), text.end()));
}

void Output::WriteJson(std::string const& relative, MapleGrove::Core::DynamicStructure const& data)
{
    if (!MapleGrove::Core::SaveJsonFile(Prepare(relative), data, true))
    {
        Fail("cannot write " + relative);
    }
}

void Output::WriteMesh(std::string const& relative, MeshBuilder const& mesh)
{
    if (!mesh.WriteBinary(Prepare(relative)))
    {
        Fail("cannot write " + relative);
    }
}

void Output::WritePng(std::string const& relative, int width, int height, std::vector<unsigned char> const& rgba)
{
    // Fast compression: the images are small next to the sounds, and a build should not wait on zlib.
    stbi_write_png_compression_level = 4;
    // Rows go top first, whatever a screenshot written earlier in the same program left the writer set to.
    stbi_flip_vertically_on_write(0);
    std::vector<unsigned char> png;
    // The encoder's output is collected in memory so that the bytes go through WriteBytes, with
    // its folder creation, its record of the path and its failure report.
    const auto append = [](void* context, void* data, int size)
    {
        auto* bytes = static_cast<std::vector<unsigned char>*>(context);
        bytes->insert(bytes->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
    };
    // Four channels with a stride of width * 4 bytes: rgba must hold width * height * 4 bytes, top
    // row first.
    if (stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4) == 0)
    {
        Fail("cannot encode " + relative);
        return;
    }
    WriteBytes(relative, png);
}

// Only a flag is set; nothing is thrown and no file written so far is removed.
void Output::Fail(std::string const& message)
{
    fprintf(stderr, "zingo_content: %s\n", message.c_str());
    mSucceeded = false;
}
} // namespace Content
