#pragma once
// Where the generator writes: every file goes below one content root, which holds the folder "data/" that the
// game reads relative to its working directory. Paths given here are relative to that root ("data/...").

#include "maple_grove/core/mg_dynamic_structure.hpp"
#include "maple_grove/math/mg_vector.hpp"

#include <string>
#include <vector>

namespace Content
{
class MeshBuilder;

// A vector as the JSON lists hold one: an array of its three numbers.
MapleGrove::Core::DynamicStructure JsonVector(MapleGrove::Math::Vector3 const& vector);

class Output
{
public:
    explicit Output(std::string root);

    // The full path of a file below the root; its folder is created.
    std::string Prepare(std::string const& relative);

    void WriteBytes(std::string const& relative, std::vector<unsigned char> const& bytes);
    void WriteText(std::string const& relative, std::string const& text);
    void WriteJson(std::string const& relative, MapleGrove::Core::DynamicStructure const& data);
    void WriteMesh(std::string const& relative, MeshBuilder const& mesh);
    // Straight (not premultiplied) RGBA rows, top row first.
    void WritePng(std::string const& relative, int width, int height, std::vector<unsigned char> const& rgba);

    // Any file that could not be written makes the whole run fail.
    void Fail(std::string const& message);
    bool Succeeded() const { return mSucceeded; }
    std::vector<std::string> const& Written() const { return mWritten; }

private:
    std::string mRoot;
    bool mSucceeded = true;
    std::vector<std::string> mWritten;
};
} // namespace Content
