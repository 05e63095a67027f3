// The copies out of an engine mesh's CPU-side lists. They touch no GL object, so they live in the engine's
// GL-free file library: the physics builds colliders and shapes from a loaded mesh without linking GL.

#include "ofe/implementation/ofe_mesh_implementation.hpp"

namespace ofeImplementation
{
void MeshImplementation::CopyDataFromMesh(std::vector<Vector3>* positions, std::vector<Vector3>* normals,
                                          std::vector<Vector2>* textureCoordinates, std::vector<uint32>* colors,
                                          std::vector<uint32>* indices) const
{
    for (MeshVertex const& vertex : mVertices)
    {
        if (positions != nullptr)
        {
            positions->push_back(vertex.position);
        }
        if (normals != nullptr)
        {
            normals->push_back(vertex.normal);
        }
        if (textureCoordinates != nullptr)
        {
            textureCoordinates->push_back(vertex.textureUV);
        }
        if (colors != nullptr)
        {
            colors->push_back(vertex.color);
        }
    }
    if (indices != nullptr)
    {
        indices->insert(indices->end(), mIndices.begin(), mIndices.end());
    }
}
} // namespace ofeImplementation
