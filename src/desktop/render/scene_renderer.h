#pragma once

#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <memory>
#include <vector>

#include "desktop/render/gl_program.h"
#include "desktop/render/gpu_mesh.h"
#include "desktop/render/mesh_programs.h"
#include "platform/render/mesh_shape.h"

namespace furrow {

class Camera;
class Light;
class Scene;
class SceneObject;

// Draws the scene graph from its active camera: every live MeshRenderer (instanced, one draw call
// per mesh, submesh and surface look — texture pattern, matte or glossy — whatever the colours),
// soft contact shadows, particles, the sky where nothing covers it, and last the translucent
// renderers (opacity below 1) blended over it all. Objects outside the view are skipped,
// and crops further than kDistantMetres use their far mesh. Needs a current OpenGL 3.3 core context for its
// whole life.
class SceneRenderer {
public:
    static constexpr float kDistantMetres = 22;

    struct Stats {
        int drawCalls = 0;
        // Instances drawn (after culling), counted once per submesh.
        int instances = 0;
        int triangles = 0;
        int culled = 0;
    };

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws into the bound framebuffer of `width` x `height` pixels; `seconds` drives water ripples.
    // Without a live camera only the sky is drawn, from a default viewpoint. The same as Prepare,
    // then Draw.
    void Render(Scene& scene, int width, int height, double seconds);
    // Collects, culls and sorts what the frame shows, without drawing; returns a digest of it that
    // equals the last one when the picture would be the same.
    std::uint64_t Prepare(Scene& scene, int width, int height, double seconds);
    // Draws what the last Prepare collected.
    void Draw();
    const Stats& LastStats() const { return stats_; }
    // Whether the last Prepare found anything to draw besides the sky.
    bool DrawsMeshes() const;

private:
    using Batch = std::vector<GpuMesh::Instance>;

    void Collect(SceneObject& object, const glm::mat4& parentWorld);
    std::uint64_t Signature() const;
    // Drops what the camera cannot see and moves far crops to their distant batches.
    void Cull(const glm::mat4& viewProjection, Vec3 eye);
    // Draws either the flat ground shapes (plane, disc) or every other shape.
    void DrawBatches(const std::array<std::unique_ptr<GpuMesh>, kMeshShapeCount>& meshes,
                     std::array<std::vector<Batch>, kMeshShapeCount>& batches, bool ground);
    // Switches to the program of that look (for flat shapes or the others) with this frame's
    // camera, light and fog.
    void UseMeshProgram(int look, bool flat);
    GpuMesh& Mesh(MeshShape shape);
    GpuMesh& DistantMesh(MeshShape shape);
    std::vector<Batch>& Batches(MeshShape shape);
    std::vector<Batch>& TranslucentBatches(MeshShape shape);
    // Renderers with an opacity below 1, blended over the finished opaque picture.
    void DrawTranslucent();

    // What every mesh program of a frame is given, and what the sky needs.
    struct FrameUniforms {
        int width = 1;
        int height = 1;
        glm::mat4 viewProjection{1};
        Vec3 eye{0};
        Vec3 sunDirection{0, -1, 0};
        Vec3 sunColor{1};
        Vec3 ambient{0};
        Vec3 fogColor{1};
        float fogDistance = 1;
        float seconds = 0;
        Color skyTop;
        Color skyHorizon;
    };

    MeshPrograms programs_;
    GLuint skyVertexArray_ = 0;
    std::array<std::unique_ptr<GpuMesh>, kMeshShapeCount> meshes_;
    std::array<std::vector<Batch>, kMeshShapeCount> batches_;
    std::array<std::unique_ptr<GpuMesh>, kMeshShapeCount> distantMeshes_;
    std::array<std::vector<Batch>, kMeshShapeCount> distantBatches_;
    // Not culled: a ghost or two.
    std::array<std::vector<Batch>, kMeshShapeCount> translucentBatches_;
    Batch shadows_;
    Camera* camera_ = nullptr;
    Light* light_ = nullptr;
    FrameUniforms frame_;
    Stats stats_;
};

}  // namespace furrow
