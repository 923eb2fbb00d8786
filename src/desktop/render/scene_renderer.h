#pragma once

#include <array>
#include <glm/mat4x4.hpp>
#include <memory>
#include <vector>

#include "desktop/render/gl_program.h"
#include "desktop/render/gpu_mesh.h"
#include "platform/render/mesh_shape.h"

namespace furrow {

class Camera;
class Light;
class Scene;
class SceneObject;

// Draws the scene graph from its active camera: the sky, every live MeshRenderer (instanced, one
// draw call per mesh and submesh whatever the materials), soft contact shadows and particles.
// Needs a current OpenGL 3.3 core context for its whole life.
class SceneRenderer {
public:
    struct Stats {
        int drawCalls = 0;
        int instances = 0;
    };

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws into the bound framebuffer of `width` x `height` pixels; `seconds` drives water ripples.
    // Without a live camera only the sky is drawn, from a default viewpoint.
    void Render(Scene& scene, int width, int height, double seconds);
    const Stats& LastStats() const { return stats_; }

private:
    using Batch = std::vector<GpuMesh::Instance>;

    void Collect(SceneObject& object, const glm::mat4& parentWorld);
    GpuMesh& Mesh(MeshShape shape);
    std::vector<Batch>& Batches(MeshShape shape);

    GlProgram meshProgram_;
    GlProgram skyProgram_;
    GlProgram shadowProgram_;
    GLuint skyVertexArray_ = 0;
    std::array<std::unique_ptr<GpuMesh>, kMeshShapeCount> meshes_;
    std::array<std::vector<Batch>, kMeshShapeCount> batches_;
    Batch shadows_;
    Camera* camera_ = nullptr;
    Light* light_ = nullptr;
    Stats stats_;
};

}  // namespace furrow
