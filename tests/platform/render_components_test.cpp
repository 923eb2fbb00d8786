/*
 * Checks material parsing, mesh renderers, generated meshes, particles and the camera matrices
 * through the values they expose, not through drawn pixels. The material parsing and mesh builder
 * tests call static functions and need no engine. The component tests each create their own
 * Engine, so no scene, log or clock carries over from one test to the next. Where activation
 * itself is under test, the object is switched off first, its fields are filled in, and switching
 * it back on lets the component read them.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"

namespace furrow {
namespace {

TEST(Material, ParsesNamesColoursAndTexturesAndRejectsTheRest) {
    struct Case {
        const char* text;
        bool ok;
        TextureKind texture;
    };
    const Case cases[] = {
        {"tractor_red", true, TextureKind::None},  {"water", true, TextureKind::Water},
        {"#3A7D2C", true, TextureKind::None},      {"#3a7d2c/ground", true, TextureKind::Ground},
        {"#3A7D2C80", true, TextureKind::None},    {"#3A7D2", false, TextureKind::None},
        {"#3A7D2G", false, TextureKind::None},     {"#3A7D2C/plaid", false, TextureKind::None},
        {"tractor red", false, TextureKind::None}, {"", false, TextureKind::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        auto material = Material::Parse(c.text, &error);
        // Has to be an ASSERT, because the branch below dereferences the optional. It also ends
        // the test on a mismatch, so the unguarded use of green after the loop is reached only
        // once the same string has parsed here.
        ASSERT_EQ(material.has_value(), c.ok) << error;
        if (c.ok) {
            EXPECT_EQ(material->texture, c.texture);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
    auto green = Material::Parse("#3A7D2C80");
    // Eight digits are read as red, green, blue, alpha: 0x7D is 125, so green is about 0.490, and
    // 0x80 is 128, so alpha is about 0.502.
    EXPECT_NEAR(green->color.g, 0x7D / 255.0f, 1e-6);
    EXPECT_NEAR(green->color.a, 0x80 / 255.0f, 1e-6);
}

TEST(MeshRenderer, OwnsItsMaterialInstancesAndReportsBadContentWithItsPath) {
    Engine engine;
    engine.GetLog().Mute();
    engine.GetLog().StartCapture();
    SceneObject& field = engine.GetScene().CreateObject("Field");
    SceneObject& a = field.CreateChild("PatchA");
    SceneObject& b = field.CreateChild("PatchB");
    auto& first = a.AddComponent<MeshRenderer>();
    auto& second = b.AddComponent<MeshRenderer>();
    first.materials = second.materials = {"water"};

    // Both renderers name the same material, so a shared instance would show this offset on the
    // second one too.
    first.Materials()[0].mainTextureOffset = {-1, 0};
    EXPECT_EQ(second.Materials()[0].mainTextureOffset, Vec2(0, 0));
    EXPECT_EQ(first.MaterialFor(5).name, "water");  // more submeshes than materials: the last one

    SceneObject& bad = engine.GetScene().CreateObject("Bad");
    // Activation is what reports bad content, so the object stays inactive until both faulty
    // fields are set.
    bad.SetActive(false);
    auto& broken = bad.AddComponent<MeshRenderer>();
    broken.mesh = "boxx";
    broken.materials = {"wheat", "#12"};
    bad.SetActive(true);
    EXPECT_TRUE(engine.GetLog().Contains("[render] Bad:MeshRenderer: unknown mesh \"boxx\""));
    // The index counts from zero: "wheat" is entry 0 and parses, "#12" is entry 1.
    EXPECT_TRUE(engine.GetLog().Contains("[render] Bad:MeshRenderer.materials[1]: bad colour \"#12\""));
    EXPECT_FALSE(broken.Shape().has_value());
    // A bad entry keeps its slot and turns magenta, so the materials after it would still match
    // their submeshes.
    EXPECT_EQ(broken.Materials()[1].color, (Color{1, 0, 1, 1}));

    // Replacing the instances also rewrites the list of names, and two entries shrink to one
    // instead of only the first being overwritten.
    broken.SetMaterials({*Material::Builtin("tractor_blue")});
    EXPECT_EQ(broken.materials, std::vector<std::string>{"tractor_blue"});
    EXPECT_EQ(broken.Materials().size(), 1u);
}

TEST(MeshBuilder, EveryShapeIsClosedOverValidIndicesWithUnitNormals) {
    for (int i = 0; i < kMeshShapeCount; ++i) {
        const auto shape = static_cast<MeshShape>(i);
        SCOPED_TRACE(std::string(MeshShapeName(shape)));
        EXPECT_EQ(ParseMeshShape(MeshShapeName(shape)), shape);
        const MeshData mesh = MeshBuilder::Build(shape);
        ASSERT_FALSE(mesh.subMeshes.empty());
        std::uint32_t covered = 0;
        for (const SubMesh& sub : mesh.subMeshes) {
            // Submeshes must follow each other without gaps or overlap. With counts of 6 and 12,
            // the first starts at 0, the second at 6, and covered ends at 18, which must equal the
            // size of the index list.
            EXPECT_EQ(sub.firstIndex, covered);
            EXPECT_GT(sub.indexCount, 0u);
            covered += sub.indexCount;
        }
        EXPECT_EQ(covered, mesh.indices.size());
        for (std::uint32_t index : mesh.indices) {
            ASSERT_LT(index, mesh.vertices.size());
        }
        for (const MeshVertex& vertex : mesh.vertices) {
            ASSERT_NEAR(glm::length(vertex.normal), 1.0f, 1e-3f);
        }
        // Everything fits the documented metre-sized footprint.
        EXPECT_LE(mesh.boundsMax.x - mesh.boundsMin.x, 1.05f);
        // Only width and depth are limited; height is deliberately not compared here.
        EXPECT_LE(mesh.boundsMax.z - mesh.boundsMin.z, 1.05f);
    }
    // Crops stand on the ground rather than sinking into it.
    EXPECT_NEAR(MeshBuilder::Build(MeshShape::Wheat).boundsMin.y, 0.0f, 1e-4f);
}

// A triangle without area draws nothing yet costs the renderer as much as any other, a heavy
// price for a field of thousands of crops.
TEST(MeshBuilder, NearAndFarMeshesHaveNoTriangleWithoutArea) {
    for (int i = 0; i < kMeshShapeCount; ++i) {
        const auto shape = static_cast<MeshShape>(i);
        SCOPED_TRACE(std::string(MeshShapeName(shape)));
        for (const MeshData& mesh : {MeshBuilder::Build(shape), MeshBuilder::BuildDistant(shape)}) {
            // Adding to t instead of subtracting from size() matters: the size is unsigned, so
            // size() - 2 would wrap to a huge number for an empty mesh.
            for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
                const Vec3 a = mesh.vertices[mesh.indices[t]].position;
                const Vec3 b = mesh.vertices[mesh.indices[t + 1]].position;
                const Vec3 c = mesh.vertices[mesh.indices[t + 2]].position;
                // The cross product is twice the triangle's area, so the limit of 1e-6 stands for
                // an area of 5e-7. Two equal corners or three in a line give zero.
                EXPECT_GT(glm::length(glm::cross(b - a, c - a)), 1e-6f) << "triangle " << t / 3;
            }
        }
    }
}

TEST(MeshBuilder, BoxFacesPointOutwards) {
    const MeshData box = MeshBuilder::Build(MeshShape::Box);
    for (std::size_t i = 0; i < box.indices.size(); i += 3) {
        const Vec3 a = box.vertices[box.indices[i]].position;
        const Vec3 b = box.vertices[box.indices[i + 1]].position;
        const Vec3 c = box.vertices[box.indices[i + 2]].position;
        const Vec3 centre = (a + b + c) / 3.0f;
        // The centroid serves as the outward direction, which works because the box surrounds the
        // origin. On a face at x = 0.5 the centroid has a positive x, so the winding must give a
        // normal towards +x; swapping two corners would flip the sign.
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), centre), 0) << "triangle " << i / 3;
    }
}

TEST(ParticleEffect, BurstRisesFallsAndDiesOnScaledTime) {
    Engine engine;
    SceneObject& object = engine.GetScene().CreateObject("Sparks");
    // The burst is emitted on activation, so the count and lifetime have to be in place before the
    // object is switched on.
    object.SetActive(false);
    auto& effect = object.AddComponent<ParticleEffect>();
    effect.burst = 10;
    effect.lifetime = 1;
    effect.spread = 0;
    object.SetActive(true);
    ASSERT_EQ(effect.Particles().size(), 10u);

    engine.Tick(0.1);
    for (const Particle& particle : effect.Particles()) {
        EXPECT_GT(particle.position.y, 0.0f);
        EXPECT_LT(effect.SizeAt(particle), effect.size);
    }
    engine.GetTime().timeScale = 0;
    engine.Tick(0.3);
    // The tick of 0.3 at time scale 0 must add nothing, so the age is still the 0.1 from the first
    // tick.
    EXPECT_FLOAT_EQ(effect.Particles()[0].age, 0.1f);
    engine.GetTime().timeScale = 1;
    // Ten ticks of 0.1 bring the age from 0.1 to about 1.1, past the lifetime of 1.
    for (int i = 0; i < 10; ++i) {
        engine.Tick(0.1);
    }
    EXPECT_TRUE(effect.Particles().empty());
    EXPECT_FALSE(effect.IsPlaying());

    effect.rate = 50;
    effect.burst = 0;
    effect.duration = 0.5f;
    effect.Play();
    for (int i = 0; i < 4; ++i) {
        engine.Tick(0.1);
    }
    // Four ticks of 0.1 at 50 per second give 20 particles. That is inside the duration of 0.5 and
    // no particle reaches its lifetime, so none are missing; the tolerance of one allows for
    // rounding of the fractional emission.
    EXPECT_NEAR(static_cast<double>(effect.Particles().size()), 20.0, 1.0);
    object.SetActive(false);
    // Deactivation clears the particles at once, without another tick.
    EXPECT_TRUE(effect.Particles().empty());
}

TEST(Camera, LooksAlongItsForwardAxis) {
    Engine engine;
    SceneObject& object = engine.GetScene().CreateObject("Camera");
    auto& camera = object.AddComponent<Camera>();
    object.SetPosition({0, 2, 10});
    object.SetRotation(QuatFromEulerDegrees({0, 90, 0}));  // turned left: looks along -x
    const glm::vec4 ahead =
        camera.ProjectionMatrix(16.0f / 9.0f) * camera.ViewMatrix() * glm::vec4(-5, 2, 10, 1);
    EXPECT_NEAR(ahead.x / ahead.w, 0.0f, 1e-4f);
    EXPECT_NEAR(ahead.y / ahead.w, 0.0f, 1e-4f);
    // Dividing by w hides its sign, so a point straight behind the camera would pass the two
    // checks above. A positive w shows that the point lies in front.
    EXPECT_GT(ahead.w, 0.0f);
}

}  // namespace
}  // namespace furrow
