/*
 * Turns the scene graph into one OpenGL frame in two stages. Prepare walks the objects from each
 * root, files instances into batches per shape and submesh, settles camera, light and fog in
 * frame_, then culls, sorts and digests the result. Draw works from those batches, the meshes and
 * frame_ without going back to the scene, so a Prepare must come before it. It paints opaque
 * shapes, far meshes, flat ground, sky, contact shadows and translucent shapes in that order, and
 * each step leans on the depth left by the ones before.
 */
#include "desktop/render/scene_renderer.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <span>
#include <tuple>

#include "desktop/render/frame_signature.h"
#include "desktop/render/sky_region.h"
#include "desktop/render/view_frustum.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/scene.h"

namespace furrow {

namespace {

// Packs what the mesh shaders read per instance. texture holds the UV offset in 0 and 1 and the UV
// scale in 2 and 3; params holds texture kind, gloss, contact flag and opacity. The vertex shader
// does not read the kind: LookOf reads it here on the CPU to pick the program. A null material
// leaves kind and gloss at zero.
GpuMesh::Instance MakeInstance(const glm::mat4& model, Color color, const Material* material, bool contact,
                               float opacity = 1) {
    GpuMesh::Instance instance{};
    // glm stores matrices column by column, so the translation lands in elements 12 to 14, where
    // DistanceSquared looks for it, and the x and z axes in 0 to 2 and 8 to 10, where FootprintOf
    // does.
    std::memcpy(instance.model, glm::value_ptr(model), sizeof instance.model);
    instance.color[0] = color.r;
    instance.color[1] = color.g;
    instance.color[2] = color.b;
    instance.color[3] = color.a;
    // The shader multiplies the UVs by this scale, so without a material it has to be 1: zero
    // would collapse the whole surface onto one texture coordinate.
    instance.texture[2] = instance.texture[3] = 1;
    if (material != nullptr) {
        instance.texture[0] = material->mainTextureOffset.x;
        instance.texture[1] = material->mainTextureOffset.y;
        instance.texture[2] = material->textureScale.x;
        instance.texture[3] = material->textureScale.y;
        instance.params[0] = static_cast<float>(material->texture);
        instance.params[1] = material->gloss;
    }
    instance.params[2] = contact ? 1.0f : 0.0f;
    instance.params[3] = opacity;
    return instance;
}

// Measured to the instance's origin, not the centre of its bounds. The root is left out because
// squared distances sort in the same order.
float DistanceSquared(const GpuMesh::Instance& instance, Vec3 eye) {
    const Vec3 offset = Vec3(instance.model[12], instance.model[13], instance.model[14]) - eye;
    return glm::dot(offset, offset);
}

// The texture kind travels as a float, so adding a half before the cast rounds to the nearest
// kind: 2.9999 gives 3, where a bare cast would give 2. Gloss counts only as present or absent
// here; its strength stays per instance, so surfaces of different gloss can share a draw call.
int LookOf(const GpuMesh::Instance& instance) {
    return MeshPrograms::Look(static_cast<int>(instance.params[0] + 0.5f), instance.params[1] > 0);
}

// Grouped by look (one draw call each), nearest first within a look: hidden blades behind the
// front rows then fail the depth test before shading.
void SortByLookThenNearest(std::vector<GpuMesh::Instance>& batch, Vec3 eye) {
    std::vector<std::tuple<int, float, std::size_t>> order;
    order.reserve(batch.size());
    for (std::size_t i = 0; i < batch.size(); ++i) {
        // The index comes last in the tuple and breaks ties, so two instances with equal look and
        // distance keep their collected order. The digest from Signature then does not waver
        // between frames that collect the same things.
        order.emplace_back(LookOf(batch[i]), DistanceSquared(batch[i], eye), i);
    }
    std::sort(order.begin(), order.end());
    std::vector<GpuMesh::Instance> sorted;
    sorted.reserve(batch.size());
    for (const auto& [look, distance, index] : order) {
        sorted.push_back(batch[index]);
    }
    batch = std::move(sorted);
}

// The flat ground shapes, drawn after everything else (see Render).
bool IsGround(int shape) {
    return shape == static_cast<int>(MeshShape::Plane) || shape == static_cast<int>(MeshShape::Disc);
}

// Square metres of ground an instance of a flat shape covers (its x and z axes span it).
float FootprintOf(const GpuMesh::Instance& instance) {
    const Vec3 x(instance.model[0], instance.model[1], instance.model[2]);
    const Vec3 z(instance.model[8], instance.model[9], instance.model[10]);
    return glm::length(glm::cross(x, z));
}

// Smallest first: roads, fields and spots lie a little above the meadow, so the meadow drawn after
// them fails the depth test there instead of being shaded and then covered.
void SortBySmallestFootprint(std::vector<GpuMesh::Instance>& batch) {
    // Look is only the second key, so one look may fall into several runs and cost several draw
    // calls. Footprints 4, 40 and 900 with looks 1, 2 and 1 take three draws. Stable sorting keeps
    // full ties in collected order.
    std::stable_sort(batch.begin(), batch.end(), [](const GpuMesh::Instance& a, const GpuMesh::Instance& b) {
        return std::make_pair(FootprintOf(a), LookOf(a)) < std::make_pair(FootprintOf(b), LookOf(b));
    });
}

// Flat shapes get no flag; their shader variant is compiled with FLAT and fixes contact at 1
// anyway.
bool ShadesContact(MeshShape shape) {
    return shape != MeshShape::Plane && shape != MeshShape::Disc;
}

void SetVec3(GLint location, Vec3 value) {
    glUniform3f(location, value.x, value.y, value.z);
}
void SetColor(GLint location, Color color, float scale = 1) {
    glUniform3f(location, color.r * scale, color.g * scale, color.b * scale);
}

}  // namespace

SceneRenderer::SceneRenderer() {
    // The sky's vertex shader reads no attributes, only gl_VertexID, but a core profile context
    // still refuses to draw without a vertex array bound. This empty one serves for that.
    glGenVertexArrays(1, &skyVertexArray_);
}

SceneRenderer::~SceneRenderer() {
    glDeleteVertexArrays(1, &skyVertexArray_);
}

// Builds and uploads the mesh on first use and keeps it for the renderer's life. The array owns it
// through a pointer, so the returned reference stays valid while other shapes are added.
GpuMesh& SceneRenderer::Mesh(MeshShape shape) {
    auto& mesh = meshes_[static_cast<std::size_t>(shape)];
    if (!mesh) {
        mesh = std::make_unique<GpuMesh>(MeshBuilder::Build(shape));
    }
    return *mesh;
}

GpuMesh& SceneRenderer::DistantMesh(MeshShape shape) {
    auto& mesh = distantMeshes_[static_cast<std::size_t>(shape)];
    if (!mesh) {
        mesh = std::make_unique<GpuMesh>(MeshBuilder::BuildDistant(shape));
    }
    return *mesh;
}

// Sized once, with one batch per submesh, and later frames only empty the inner batches. Going
// through Mesh also guarantees that a shape with a non-empty batch list has its mesh built, which
// DrawBatches relies on when it dereferences the pointer.
std::vector<SceneRenderer::Batch>& SceneRenderer::TranslucentBatches(MeshShape shape) {
    auto& batches = translucentBatches_[static_cast<std::size_t>(shape)];
    if (batches.empty()) {
        batches.resize(Mesh(shape).Data().subMeshes.size());
    }
    return batches;
}

// The same guarantee as for the translucent batches; Cull depends on it too when it reads the mesh
// data directly from meshes_.
std::vector<SceneRenderer::Batch>& SceneRenderer::Batches(MeshShape shape) {
    auto& batches = batches_[static_cast<std::size_t>(shape)];
    if (batches.empty()) {
        batches.resize(Mesh(shape).Data().subMeshes.size());
    }
    return batches;
}

void SceneRenderer::Render(Scene& scene, int width, int height, double seconds) {
    Prepare(scene, width, height, seconds);
    Draw();
}

std::uint64_t SceneRenderer::Prepare(Scene& scene, int width, int height, double seconds) {
    // Cull adds to the culled count and Draw to the others, so LastStats describes a whole frame
    // only after both have run.
    stats_ = {};
    camera_ = nullptr;
    light_ = nullptr;
    for (auto* all : {&batches_, &distantBatches_, &translucentBatches_}) {
        for (auto& batches : *all) {
            for (Batch& batch : batches) {
                // Only the instances go. The outer lists keep their length, one entry per submesh,
                // and the inner vectors keep their capacity, so a steady scene hardly allocates
                // from frame to frame.
                batch.clear();
            }
        }
    }
    shadows_.clear();
    for (int i = 0; i < scene.RootCount(); ++i) {
        Collect(scene.Root(i), glm::mat4(1));
    }

    // A minimised window may report a height of 0; taking at least 1 avoids the division by zero.
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    glm::mat4 view = glm::lookAt(Vec3(0, 2, 8), Vec3(0, 1, 0), Vec3(0, 1, 0));
    glm::mat4 projection = glm::perspective(glm::radians(60.0f), aspect, 0.1f, 600.0f);
    Color skyTop{0.25f, 0.52f, 0.90f, 1};
    Color skyHorizon{0.78f, 0.89f, 0.98f, 1};
    float farClip = 600;
    // With no camera found, the defaults above stay in force, and whatever was collected is drawn
    // from (0, 2, 8) looking at (0, 1, 0).
    if (camera_ != nullptr) {
        view = camera_->ViewMatrix();
        projection = camera_->ProjectionMatrix(aspect);
        skyTop = camera_->skyTopColor;
        skyHorizon = camera_->skyHorizonColor;
        farClip = camera_->farClip;
    }
    // The inverse of the view matrix maps camera space to the world, so its last column is the
    // camera's position. This works for the default view as well, where there is no camera to ask.
    const Vec3 eye = Vec3(glm::inverse(view)[3]);
    const glm::mat4 viewProjection = projection * view;
    Vec3 sunDirection = glm::normalize(Vec3(-0.4f, -0.8f, -0.45f));
    Color sunColor{1.0f, 0.96f, 0.88f, 1};
    float sunIntensity = 1;
    Color ambient{0.55f, 0.62f, 0.75f, 1};
    float ambientIntensity = 0.55f;
    if (light_ != nullptr) {
        sunDirection = light_->Direction();
        sunColor = light_->color;
        sunIntensity = light_->intensity;
        ambient = light_->ambientColor;
        ambientIntensity = light_->ambientIntensity;
    }
    frame_.width = width;
    frame_.height = height;
    frame_.viewProjection = viewProjection;
    frame_.eye = eye;
    frame_.sunDirection = sunDirection;
    frame_.sunColor = Vec3(sunColor.r, sunColor.g, sunColor.b) * sunIntensity;
    frame_.ambient = Vec3(ambient.r, ambient.g, ambient.b) * ambientIntensity;
    // Fog fades to the horizon colour, which is also the clear colour, so distant shapes melt into
    // the background instead of ending in a visible edge.
    frame_.fogColor = Vec3(skyHorizon.r, skyHorizon.g, skyHorizon.b);
    // The shader starts fog at 0.35 of this distance and completes it at 1.35. With a far clip of
    // 600 the distance is 360, so fog begins at 126 and is full at 486, before the far plane cuts
    // anything off.
    frame_.fogDistance = farClip * 0.6f;
    frame_.seconds = static_cast<float>(seconds);
    frame_.skyTop = skyTop;
    frame_.skyHorizon = skyHorizon;
    // Culling has to come before the digest, so that an opaque mesh moving out of sight does not
    // count as a changed picture. Shadows and translucent instances are not culled and count
    // wherever they are.
    Cull(viewProjection, eye);
    return Signature();
}

// Looks at the batches as Cull left them: opaque renderers out of view do not count, while a
// single translucent one does, wherever it stands.
bool SceneRenderer::DrawsMeshes() const {
    for (const auto* all : {&batches_, &distantBatches_, &translucentBatches_}) {
        for (const auto& shapeBatches : *all) {
            for (const Batch& batch : shapeBatches) {
                if (!batch.empty()) {
                    return true;
                }
            }
        }
    }
    return false;
}

void SceneRenderer::Draw() {
    const Color skyHorizon = frame_.skyHorizon;
    glViewport(0, 0, frame_.width, frame_.height);
    glDisable(GL_BLEND);
    // glClear obeys the depth mask, so writing must be on here or the old depth values would
    // survive the clear.
    glDepthMask(GL_TRUE);
    glClearColor(skyHorizon.r, skyHorizon.g, skyHorizon.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Flat ground goes last, after the far crops too: most of it lies under crops and objects and
    // is then never shaded.
    DrawBatches(meshes_, batches_, false);
    // The far meshes get only this pass for upright shapes; a flat shape given a far mesh would
    // need a ground pass of its own here.
    DrawBatches(distantMeshes_, distantBatches_, false);
    DrawBatches(meshes_, batches_, true);

    // Last among the opaque passes and only where nothing was drawn: the sky's depth is the far
    // plane, so covered pixels fail the depth test before the shader runs. Under the horizon it
    // would repeat the clear colour, so it is not drawn there at all.
    const glm::mat4 inverseViewProjection = glm::inverse(frame_.viewProjection);
    // The corners are in normalised device coordinates, and an empty list means no sky is to be
    // drawn. The shader's uCorners array holds five, so the list must not grow past that without
    // changing the shader too.
    const std::vector<glm::vec2> corners = SkyRegion::Corners(inverseViewProjection, frame_.eye, frame_.sunDirection);
    if (!corners.empty()) {
        glEnable(GL_DEPTH_TEST);
        // The sky sits at depth 1, exactly the cleared value, so GL_LESS would reject it even on
        // untouched pixels. GL_LEQUAL lets it through there and still fails behind anything
        // nearer.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        GlProgram& sky = programs_.Sky();
        sky.Use();
        glUniformMatrix4fv(sky.Uniform("uInverseViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(inverseViewProjection));
        glUniform2fv(sky.Uniform("uCorners"), static_cast<GLsizei>(corners.size()),
                     glm::value_ptr(corners.front()));
        SetVec3(sky.Uniform("uCameraPosition"), frame_.eye);
        SetColor(sky.Uniform("uTop"), frame_.skyTop);
        SetColor(sky.Uniform("uHorizon"), skyHorizon);
        SetVec3(sky.Uniform("uSunDirection"), frame_.sunDirection);
        SetVec3(sky.Uniform("uSunColor"), frame_.sunColor);
        glBindVertexArray(skyVertexArray_);
        glDrawArrays(GL_TRIANGLE_FAN, 0, static_cast<GLsizei>(corners.size()));
        ++stats_.drawCalls;
    }

    // Put back outside the branch, so the blended passes below start from the same depth state
    // whether or not the sky was drawn.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);

    if (!shadows_.empty()) {
        // Contact shadows blend over the ground without writing depth, so they never hide anything.
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pulls the blobs slightly towards the viewer in depth. They lie only 0.015 above ground
        // level, a gap that depth precision can lose at a distance, which would make them flicker.
        glPolygonOffset(-1, -1);
        GlProgram& shadow = programs_.Shadow();
        shadow.Use();
        glUniformMatrix4fv(shadow.Uniform("uViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(frame_.viewProjection));
        // One instanced call covers the shadows of the whole frame. Mesh builds the plane here if
        // the scene itself has not used one.
        Mesh(MeshShape::Plane).Draw(0, shadows_);
        ++stats_.drawCalls;
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    DrawTranslucent();
    // DrawBatches leaves face culling as its last mesh needed it, so it is switched off for
    // whatever draws next.
    glDisable(GL_CULL_FACE);
}

void SceneRenderer::DrawTranslucent() {
    bool any = false;
    for (const auto& shapeBatches : translucentBatches_) {
        for (const Batch& batch : shapeBatches) {
            any = any || !batch.empty();
        }
    }
    if (!any) {
        return;
    }
    // Over everything opaque, tested against its depth but writing none: what lies behind shows
    // through, and the translucent parts never hide one another.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Translucent batches are not sorted, so they blend by shape and then in collected order, and
    // always use the near mesh.
    DrawBatches(meshes_, translucentBatches_, false);
    DrawBatches(meshes_, translucentBatches_, true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::Cull(const glm::mat4& viewProjection, Vec3 eye) {
    const ViewFrustum frustum(viewProjection);
    for (int shape = 0; shape < kMeshShapeCount; ++shape) {
        auto& batches = batches_[static_cast<std::size_t>(shape)];
        // The first submesh batch speaks for the others, since Collect adds to them together.
        if (batches.empty() || batches[0].empty()) {
            continue;
        }
        const MeshData& data = meshes_[static_cast<std::size_t>(shape)]->Data();
        const bool hasDistant = MeshBuilder::HasDistant(static_cast<MeshShape>(shape));
        auto& distant = distantBatches_[static_cast<std::size_t>(shape)];
        Vec3 boundsMin = data.boundsMin;
        Vec3 boundsMax = data.boundsMax;
        if (hasDistant) {
            // The far mesh may reach a little wider; a sphere around both keeps either in view.
            const MeshData& far = DistantMesh(static_cast<MeshShape>(shape)).Data();
            distant.resize(far.subMeshes.size());
            boundsMin = glm::min(boundsMin, far.boundsMin);
            boundsMax = glm::max(boundsMax, far.boundsMax);
        }
        const Vec3 centre = (boundsMin + boundsMax) * 0.5f;
        // Half the box's diagonal, so the sphere holds the box however it is turned. A unit cube
        // gives about 0.87.
        const float radius = glm::length(boundsMax - boundsMin) * 0.5f;
        // Every submesh batch holds the same renderers in the same order, so one decision per
        // renderer keeps them in step.
        const std::size_t count = batches[0].size();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const glm::mat4 model = glm::make_mat4(batches[0][i].model);
            const Vec3 worldCentre = Vec3(model * glm::vec4(centre, 1));
            // The longest axis sets the scale, so a stretched object still fits its sphere: a unit
            // cube scaled by (1, 3, 1) is tested with a radius of about 2.6.
            const float scale = std::max(
                {glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
            if (!frustum.Sees(worldCentre, radius * scale)) {
                ++stats_.culled;
                continue;
            }
            const bool far = hasDistant && glm::length(worldCentre - eye) > kDistantMetres;
            for (std::size_t sub = 0; sub < batches.size(); ++sub) {
                if (far) {
                    // A far mesh may have fewer submeshes than the near one; the surplus goes to
                    // its last batch so that the index stays in range.
                    distant[std::min(sub, distant.size() - 1)].push_back(batches[sub][i]);
                } else {
                    // Compacts in place. kept never passes i, so no unread instance is
                    // overwritten. With instances near, unseen, near and far, the third moves to
                    // slot 1, the fourth goes to the distant batch, and kept ends at 2.
                    batches[sub][kept] = batches[sub][i];
                }
            }
            kept += far ? 0 : 1;
        }
        for (Batch& batch : batches) {
            batch.resize(kept);
        }
    }
    // Nearest first: hidden blades behind the front rows then fail the depth test before shading.
    for (auto* all : {&batches_, &distantBatches_}) {
        for (int shape = 0; shape < kMeshShapeCount; ++shape) {
            for (Batch& batch : (*all)[static_cast<std::size_t>(shape)]) {
                if (IsGround(shape)) {
                    SortBySmallestFootprint(batch);
                } else {
                    SortByLookThenNearest(batch, eye);
                }
            }
        }
    }
}

std::uint64_t SceneRenderer::Signature() const {
    FrameSignature signature;
    bool ripples = false;
    for (const auto* all : {&batches_, &distantBatches_}) {
        for (const auto& shapeBatches : *all) {
            for (const Batch& batch : shapeBatches) {
                // Order counts as well as content, which is why the batches are digested after
                // sorting.
                signature.Add(std::span<const GpuMesh::Instance>(batch));
                for (const GpuMesh::Instance& instance : batch) {
                    ripples = ripples || static_cast<int>(instance.params[0] + 0.5f) ==
                                             static_cast<int>(TextureKind::Water);
                }
            }
        }
    }
    signature.Add(std::span<const GpuMesh::Instance>(shadows_));
    for (const auto& shapeBatches : translucentBatches_) {
        for (const Batch& batch : shapeBatches) {
            signature.Add(std::span<const GpuMesh::Instance>(batch));
        }
    }
    // A copy, so that frame_ keeps the real clock for Draw. With water in the opaque batches the
    // time stays in and the digest follows it.
    FrameUniforms still = frame_;
    if (!ripples) {
        // Only water moves with the clock; everything else stands still when its data does.
        still.seconds = 0;
    }
    signature.AddValue(still);
    return signature.Value();
}

void SceneRenderer::DrawBatches(const std::array<std::unique_ptr<GpuMesh>, kMeshShapeCount>& meshes,
                                std::array<std::vector<Batch>, kMeshShapeCount>& batches, bool ground) {
    for (int shape = 0; shape < kMeshShapeCount; ++shape) {
        if (IsGround(shape) != ground) {
            continue;
        }
        auto& shapeBatches = batches[static_cast<std::size_t>(shape)];
        // An empty list may mean the mesh was never built, so this check has to come before the
        // pointer is dereferenced.
        if (shapeBatches.empty()) {
            continue;
        }
        const GpuMesh& mesh = *meshes[static_cast<std::size_t>(shape)];
        if (mesh.Data().doubleSided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
        }
        for (std::size_t sub = 0; sub < shapeBatches.size(); ++sub) {
            const Batch& batch = shapeBatches[sub];
            // Draws each run of equal looks with one call. Looks 1, 1, 4 give two calls, the first
            // with two instances. Only neighbours are joined, so the number of calls depends on
            // the sorting done in Cull.
            for (std::size_t start = 0; start < batch.size();) {
                const int look = LookOf(batch[start]);
                std::size_t end = start + 1;
                while (end < batch.size() && LookOf(batch[end]) == look) {
                    ++end;
                }
                UseMeshProgram(look, ground);
                mesh.Draw(static_cast<int>(sub), std::span(batch).subspan(start, end - start));
                ++stats_.drawCalls;
                stats_.instances += static_cast<int>(end - start);
                stats_.triangles +=
                    static_cast<int>((end - start) * mesh.Data().subMeshes[sub].indexCount / 3);
                start = end;
            }
        }
    }
}

// Uniform values belong to the program object, so a switch to another program has to set the
// frame's values there too; those given to the previous program do not carry over.
void SceneRenderer::UseMeshProgram(int look, bool flat) {
    GlProgram& program = programs_.For(look, flat);
    program.Use();
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(frame_.viewProjection));
    SetVec3(program.Uniform("uSunDirection"), frame_.sunDirection);
    SetVec3(program.Uniform("uSunColor"), frame_.sunColor);
    SetVec3(program.Uniform("uAmbient"), frame_.ambient);
    SetVec3(program.Uniform("uCameraPosition"), frame_.eye);
    SetVec3(program.Uniform("uFogColor"), frame_.fogColor);
    glUniform1f(program.Uniform("uFogDistance"), frame_.fogDistance);
    glUniform1f(program.Uniform("uTime"), frame_.seconds);
}

// Walks depth first. An inactive object ends the walk for its whole subtree, and the order of the
// walk decides ties between cameras and which light is used.
void SceneRenderer::Collect(SceneObject& object, const glm::mat4& parentWorld) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    const glm::mat4 world = parentWorld * object.LocalTransform().Matrix();
    for (int i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        if (!component.IsLive()) {
            continue;
        }
        if (auto* renderer = dynamic_cast<MeshRenderer*>(&component)) {
            const std::optional<MeshShape> shape = renderer->Shape();
            if (!shape) {
                continue;
            }
            const bool translucent = renderer->opacity < 1;
            std::vector<Batch>& batches = translucent ? TranslucentBatches(*shape) : Batches(*shape);
            // Adds one instance to each submesh batch, even where materials differ. This keeps the
            // batches equally long and in step, as Cull requires.
            for (std::size_t sub = 0; sub < batches.size(); ++sub) {
                const Material& material = renderer->MaterialFor(static_cast<int>(sub));
                // An opacity of 1.4 was filed as opaque and is stored as 1; one of -0.2 was filed
                // as translucent and is stored as 0.
                batches[sub].push_back(MakeInstance(world, material.color, &material, ShadesContact(*shape),
                                                    std::clamp(renderer->opacity, 0.0f, 1.0f)));
            }
            if (renderer->castShadow && !translucent) {
                const MeshData& data = Mesh(*shape).Data();
                // Taken from the middle of the bounds rather than the origin, so a mesh modelled
                // off centre still has its shadow beneath it.
                const Vec3 centre = Vec3(world * glm::vec4((data.boundsMin + data.boundsMax) * 0.5f, 1));
                const Vec3 halfX =
                    Vec3(world * glm::vec4(data.boundsMax.x - data.boundsMin.x, 0, 0, 0)) * 0.5f;
                const Vec3 halfZ =
                    Vec3(world * glm::vec4(0, 0, data.boundsMax.z - data.boundsMin.z, 0)) * 0.5f;
                // A soft ellipse a third larger than the footprint, on the ground below the object.
                glm::mat4 blob(1);
                // Dropping the y part keeps the blob level when the object is tilted. The axis is
                // half the extent times 2.6, so an object 2 wide gets a blob 2.6 across.
                blob[0] = glm::vec4(Vec3(halfX.x, 0, halfX.z) * 2.6f, 0);
                blob[1] = glm::vec4(0, 1, 0, 0);
                blob[2] = glm::vec4(Vec3(halfZ.x, 0, halfZ.z) * 2.6f, 0);
                blob[3] = glm::vec4(centre.x, 0.015f, centre.z, 1);
                shadows_.push_back(MakeInstance(blob, {0, 0, 0, 1}, nullptr, false));
            }
        } else if (auto* camera = dynamic_cast<Camera*>(&component)) {
            // The highest depth wins, and on a tie the first one found stays: depths 0, 5 and 5
            // pick the second camera.
            if (camera_ == nullptr || camera->depth > camera_->depth) {
                camera_ = camera;
            }
        } else if (auto* light = dynamic_cast<Light*>(&component)) {
            if (light_ == nullptr) {
                light_ = light;
            }
        } else if (auto* effect = dynamic_cast<ParticleEffect*>(&component)) {
            // Particles join the ordinary boxes, so they are culled, sorted and drawn with them as
            // opaque cubes. They fill only the first submesh batch, which stays in step with Cull
            // only while the box has a single submesh.
            Batch& cubes = Batches(MeshShape::Box)[0];
            for (const Particle& particle : effect->Particles()) {
                const float edge = effect->SizeAt(particle);
                // Built from the particle's position alone, without the object's world matrix, so
                // positions are taken as world coordinates and moving the emitter does not drag
                // along particles already in the air.
                const glm::mat4 model =
                    glm::scale(glm::translate(glm::mat4(1), particle.position), Vec3(edge));
                // The mesh shaders take alpha from the opacity, which defaults to 1 here, so the
                // alpha of the particle's colour does not make it see-through.
                cubes.push_back(MakeInstance(model, effect->ColorAt(particle), nullptr, false));
            }
        }
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        Collect(object.Child(i), world);
    }
}

}  // namespace furrow
