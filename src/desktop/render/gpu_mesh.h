#pragma once

#include <epoxy/gl.h>

#include <span>

#include "platform/render/mesh_data.h"

namespace furrow {

// A mesh on the GPU with a per-instance attribute buffer, drawn instanced: the renderer fills the
// instance buffer with every object of this mesh and draws each submesh in one call.
class GpuMesh {
public:
    // Per-instance data, matching the attribute locations 4..10 of the mesh shader.
    struct Instance {
        float model[16];
        float color[4];
        // Texture offset (xy) and scale (zw).
        float texture[4];
        // Texture kind, gloss, ground contact shading (0/1), opacity.
        float params[4];
    };

    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    const MeshData& Data() const { return data_; }
    void Draw(int subMesh, std::span<const Instance> instances) const;

private:
    MeshData data_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint instanceBuffer_ = 0;
};

}  // namespace furrow
