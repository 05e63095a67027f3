// mesh_to_binary: converts a readable (or legacy) ".msh" mesh into the binary form the game loads fastest.
//
//     mesh_to_binary <input mesh> <output mesh>
//
// The binary form has no sections, so a mesh with more than one section is refused; the vertices of a single
// section are kept whole. The output is written to a temporary file beside it and renamed over the old one only
// when complete, so a failed run never leaves half a mesh behind.

#include "maple_grove/core/mg_error.hpp"
#include "ofe/implementation/ofe_mesh_file.hpp"

#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

namespace
{
int Fail(std::string const& message)
{
    std::fprintf(stderr, "mesh_to_binary: %s\n", message.c_str());
    return 1;
}

int Convert(std::string const& inputFile, std::string const& outputFile)
{
    ofeImplementation::MeshFileData mesh;
    if (ofeImplementation::ReadMeshFile(inputFile, mesh) != ofeImplementation::MeshFileResult::kLoaded)
    {
        return Fail("\"" + inputFile + "\" is not a mesh this program can read.");
    }
    if (mesh.sections.size() > 1)
    {
        return Fail("\"" + inputFile + "\" has " + std::to_string(mesh.sections.size()) +
                    " sections; the binary form holds none.");
    }
    if (!ofeImplementation::CheckMeshData(mesh, inputFile))
    {
        return 1;
    }
    if ((mesh.flags & ofeImplementation::kMeshHasNormals) == 0)
    {
        ofeImplementation::ComputeFlatNormals(mesh.vertices, mesh.indices);
        mesh.flags |= ofeImplementation::kMeshHasNormals;
    }

    const std::string temporaryFile = outputFile + ".partial";
    {
        std::ofstream output(temporaryFile, std::ios::binary | std::ios::trunc);
        if (!output || !ofeImplementation::WriteBinaryMeshData(output, mesh.flags, mesh.vertices, mesh.indices))
        {
            std::remove(temporaryFile.c_str());
            return Fail("could not write \"" + temporaryFile + "\".");
        }
        output.close();
        if (!output)
        {
            std::remove(temporaryFile.c_str());
            return Fail("could not finish \"" + temporaryFile + "\".");
        }
    }
    if (std::rename(temporaryFile.c_str(), outputFile.c_str()) != 0)
    {
        std::remove(temporaryFile.c_str());
        return Fail("could not replace \"" + outputFile + "\".");
    }
    return 0;
}
} // namespace

int main(int argumentCount, char** arguments)
{
    if (argumentCount != 3)
    {
        std::fprintf(stderr, "usage: mesh_to_binary <input mesh> <output mesh>\n");
        return 2;
    }
    // A broken mesh is reported as an exception here instead of ending in a dialog.
    MapleGrove::Core::Error::EnableThrowOnError();
    try
    {
        return Convert(arguments[1], arguments[2]);
    }
    catch (std::exception const& error)
    {
        return Fail(error.what());
    }
}
