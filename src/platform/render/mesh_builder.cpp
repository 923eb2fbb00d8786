/*
 * Builds the triangle meshes of the built-in shapes from a few solids and flat blades. Build and
 * BuildDistant open a sub-mesh, let the Add methods append vertices and indices to the shared
 * data, and take the result from Finish. Placement is baked into each vertex as it is added. A
 * sub-mesh is a run of indices with its own material, so the order in which a shape opens them
 * decides which material its parts get. Plants draw from generators with fixed seeds, so a rebuild
 * gives the same plant.
 */
#include "platform/render/mesh_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <random>

namespace furrow {

namespace {

constexpr float kPi = 3.14159265358979f;

// The matrices apply from right to left: scale along the mesh's own axes, then turn, then move.
// The angle turns about `axis`, which is up unless the caller passes another one.
glm::mat4 Place(Vec3 position, Vec3 scale, float yawRadians = 0, Vec3 axis = {0, 1, 0}) {
    glm::mat4 m = glm::translate(glm::mat4(1), position);
    if (yawRadians != 0) {
        m = glm::rotate(m, yawRadians, axis);
    }
    return glm::scale(m, scale);
}

const glm::mat4 kIdentity(1);
// Cylinders are built standing along y. A turn of -90 degrees about z lays that axis along x, and
// +90 degrees about x lays it along z.
const glm::mat4 kAlongX = glm::rotate(glm::mat4(1), -kPi / 2, Vec3(0, 0, 1));
const glm::mat4 kAlongZ = glm::rotate(glm::mat4(1), kPi / 2, Vec3(1, 0, 0));

void BuildWheat(MeshBuilder& builder) {
    std::minstd_rand random(7);
    std::uniform_real_distribution<float> unit(0, 1);
    const Vec3 stalk{0.62f, 0.58f, 0.32f};
    const Vec3 ear{1.08f, 1.02f, 0.9f};
    for (int i = 0; i < 9; ++i) {
        // All draws come from one sequence, so adding, dropping or reordering one changes every
        // blade after it. Each offset lies within 0.4 of the centre.
        const Vec3 base{(unit(random) - 0.5f) * 0.8f, 0, (unit(random) - 0.5f) * 0.8f};
        const float height = 0.75f + unit(random) * 0.2f;
        const float yaw = unit(random) * kPi;
        const float lean = (unit(random) - 0.5f) * 0.15f;
        builder.AddBlade(base, height, 0.05f, 0.16f, yaw, lean, stalk, ear);
        // A second blade a quarter turn from the first makes a cross, so that a stalk seen edge-on
        // still shows some width.
        builder.AddBlade(base, height, 0.05f, 0.16f, yaw + kPi / 2, lean, stalk, ear);
    }
}

void BuildGrass(MeshBuilder& builder) {
    std::minstd_rand random(11);
    std::uniform_real_distribution<float> unit(0, 1);
    for (int i = 0; i < 10; ++i) {
        const Vec3 base{(unit(random) - 0.5f) * 0.7f, 0, (unit(random) - 0.5f) * 0.7f};
        const float height = 0.4f + unit(random) * 0.25f;
        const float yaw = unit(random) * kPi * 2;
        // Wide at the foot (0.14) and almost a point at the top (0.01), the reverse of the wheat
        // blades.
        builder.AddBlade(base, height, 0.14f, 0.01f, yaw, (unit(random) - 0.5f) * 0.4f, {0.55f, 0.7f, 0.45f},
                         {1.15f, 1.15f, 0.9f});
    }
}

void BuildCotton(MeshBuilder& builder) {
    std::minstd_rand random(5);
    std::uniform_real_distribution<float> unit(0, 1);
    // The bush takes material 0, the bolls material 1.
    builder.AddCone(Place({0, 0.3f, 0}, {0.75f, 0.6f, 0.75f}), 7, {1, 1, 1}, false);
    builder.BeginSubMesh();
    for (int i = 0; i < 7; ++i) {
        const float angle = unit(random) * kPi * 2;
        const float radius = 0.1f + unit(random) * 0.25f;
        const float y = 0.25f + unit(random) * 0.5f;
        const float size = 0.13f + unit(random) * 0.05f;
        // Angle and radius place each boll in a ring 0.1 to 0.35 from the stem, at a height of
        // 0.25 to 0.75.
        builder.AddSphere(Place({std::cos(angle) * radius, y, std::sin(angle) * radius}, Vec3(size)), 3, 5);
    }
}

void BuildPumpkin(MeshBuilder& builder) {
    // Eight lobes around the centre read as ribs at any distance.
    for (int lobe = 0; lobe < 8; ++lobe) {
        const float angle = static_cast<float>(lobe) * kPi / 4;
        // A lobe reaches 0.12 + 0.18 = 0.30 out from the axis and spans 0.22 - 0.21 = 0.01 to 0.43
        // in height. Neighbours overlap, which leaves grooves between them.
        builder.AddSphere(
            Place({std::cos(angle) * 0.12f, 0.22f, std::sin(angle) * 0.12f}, {0.36f, 0.42f, 0.36f}), 6, 8,
            {1, 1, 1});
    }
    builder.BeginSubMesh();
    builder.AddCylinder(Place({0, 0.48f, 0}, {0.06f, 0.14f, 0.06f}, 0.2f, {1, 0, 0}), 6, true);
}

void BuildSeedRow(MeshBuilder& builder) {
    // The scale acts after the turn, so it is read along the final axes: 1 long in x, 0.22 high,
    // 0.45 deep. Being centred on y = 0, the mound shows only its upper 0.11 above the ground.
    builder.AddCylinder(Place({0, 0, 0}, {1, 0.22f, 0.45f}) * kAlongX, 10, true, {0.85f, 0.85f, 0.85f});
    builder.BeginSubMesh();
    for (int i = 0; i < 7; ++i) {
        // Seeds run from x = -0.42 to -0.42 + 6 * 0.14 = 0.42, centred on the top of the mound at
        // y = 0.11.
        builder.AddBox(
            Place({-0.42f + static_cast<float>(i) * 0.14f, 0.11f, 0}, {0.05f, 0.04f, 0.05f}, 0.6f));
    }
}

// Far versions: a few wide blades or coarse solids that fill the same silhouette from afar with a
// tenth of the triangles.
void BuildDistantWheat(MeshBuilder& builder) {
    // These tints repeat those of BuildWheat and have to change together with them, or the far
    // plants would differ in colour from the near ones.
    const Vec3 stalk{0.62f, 0.58f, 0.32f};
    const Vec3 ear{1.08f, 1.02f, 0.9f};
    // Three wide cards 60 degrees apart, a little off centre, so that every view meets two of them.
    for (int i = 0; i < 3; ++i) {
        const float yaw = static_cast<float>(i) * kPi / 3;
        const Vec3 base{(static_cast<float>(i) - 1) * 0.12f, 0, (static_cast<float>(i % 2) - 0.5f) * 0.15f};
        // The height of 0.85 is the middle of the near stalks' 0.75 to 0.95. Three cards take 6
        // triangles, where the near plant has 9 * 2 * 4 = 72.
        builder.AddCard(base, 0.85f, 0.66f, 1.05f, yaw, stalk, ear);
    }
}

void BuildDistantGrass(MeshBuilder& builder) {
    for (int i = 0; i < 3; ++i) {
        const float yaw = static_cast<float>(i) * kPi / 3;
        builder.AddCard({0, 0, 0}, 0.55f, 0.7f, 0.1f, yaw, {0.55f, 0.7f, 0.45f}, {1.15f, 1.15f, 0.9f});
    }
}

void BuildDistantCotton(MeshBuilder& builder) {
    // The same cone as the near bush with 4 sides in place of 7; one flattened sphere stands for
    // all the bolls.
    builder.AddCone(Place({0, 0.3f, 0}, {0.75f, 0.6f, 0.75f}), 4, {1, 1, 1}, false);
    builder.BeginSubMesh();
    builder.AddSphere(Place({0, 0.5f, 0}, {0.5f, 0.3f, 0.5f}), 2, 4);
}

}  // namespace

MeshData MeshBuilder::Build(MeshShape shape) {
    MeshBuilder builder;
    builder.BeginSubMesh();
    switch (shape) {
        case MeshShape::Box:
            builder.AddBox(kIdentity);
            break;
        case MeshShape::Cylinder:
            builder.AddCylinder(kIdentity, 24, true);
            break;
        case MeshShape::Sphere:
            builder.AddSphere(kIdentity, 12, 20);
            break;
        case MeshShape::Plane:
            builder.AddPlane(kIdentity);
            break;
        case MeshShape::Capsule:
            // The tube needs no caps, as a sphere of radius 0.5 sits on each end and closes it.
            // The whole capsule is 2 high, from -1 to 1.
            builder.AddCylinder(Place({0, 0, 0}, {1, 1, 1}), 20, false);
            builder.AddSphere(Place({0, 0.5f, 0}, {1, 1, 1}), 8, 20);
            builder.AddSphere(Place({0, -0.5f, 0}, {1, 1, 1}), 8, 20);
            break;
        case MeshShape::Cone:
            builder.AddCone(kIdentity, 24);
            break;
        case MeshShape::Disc:
            // Raised by half its thickness, so the disc rests on y = 0 and reaches up to 0.02.
            builder.AddCylinder(Place({0, 0.01f, 0}, {1, 0.02f, 1}), 28, true);
            break;
        case MeshShape::Wheel:
            builder.AddCylinder(kAlongX, 24, true);
            builder.BeginSubMesh();
            // The rim is 1.02 wide against the tyre's 1, so it stands out 0.01 on each side. At
            // equal width the two caps would share a plane and flicker.
            builder.AddCylinder(Place({0, 0, 0}, {1.02f, 0.62f, 0.62f}) * kAlongX, 16, true);
            break;
        case MeshShape::Wheat:
            BuildWheat(builder);
            break;
        case MeshShape::Cotton:
            BuildCotton(builder);
            break;
        case MeshShape::Grass:
            BuildGrass(builder);
            break;
        case MeshShape::Pumpkin:
            BuildPumpkin(builder);
            break;
        case MeshShape::SeedRow:
            BuildSeedRow(builder);
            break;
        case MeshShape::Coin:
            builder.AddCylinder(Place({0, 0, 0}, {1, 1, 0.12f}) * kAlongZ, 24, true);
            break;
        case MeshShape::HayBale:
            builder.AddCylinder(kAlongX, 20, true);
            break;
    }
    MeshData data = builder.Finish();
    // These shapes are open sheets with a single layer of triangles, so their backs need drawing
    // as well. The closed solids do not.
    data.doubleSided = shape == MeshShape::Wheat || shape == MeshShape::Grass || shape == MeshShape::Plane;
    return data;
}

// Must list the same shapes as the branches in BuildDistant. Its last branch takes whatever is
// left, so a shape added here alone would be built as cotton.
bool MeshBuilder::HasDistant(MeshShape shape) {
    return shape == MeshShape::Wheat || shape == MeshShape::Grass || shape == MeshShape::Cotton;
}

MeshData MeshBuilder::BuildDistant(MeshShape shape) {
    if (!HasDistant(shape)) {
        return Build(shape);
    }
    MeshBuilder builder;
    builder.BeginSubMesh();
    if (shape == MeshShape::Wheat) {
        BuildDistantWheat(builder);
    } else if (shape == MeshShape::Grass) {
        BuildDistantGrass(builder);
    } else {
        BuildDistantCotton(builder);
    }
    MeshData data = builder.Finish();
    data.doubleSided = shape != MeshShape::Cotton;
    return data;
}

void MeshBuilder::BeginSubMesh() {
    const auto start = static_cast<std::uint32_t>(data_.indices.size());
    // A sub-mesh that is still empty is used again, so calling this twice in a row leaves no gap
    // in the material numbering.
    if (!data_.subMeshes.empty() && data_.subMeshes.back().indexCount == 0) {
        return;
    }
    data_.subMeshes.push_back({start, 0});
}

void MeshBuilder::AddVertex(const glm::mat4& placement, Vec3 position, Vec3 normal, Vec2 uv, Vec3 tint) {
    const Vec3 placed = Vec3(placement * glm::vec4(position, 1));
    // Normals go through the inverse transpose to stay perpendicular under uneven scale: with y
    // halved, (1, 1, 0) becomes (1, 2, 0) before normalizing. A scale of zero on an axis has no
    // inverse, so placements must avoid it.
    const Vec3 turned = glm::normalize(Vec3(glm::transpose(glm::inverse(glm::mat3(placement))) * normal));
    data_.vertices.push_back({placed, turned, uv, tint});
}

void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    data_.indices.insert(data_.indices.end(), {a, b, c});
    // Writes to the last sub-mesh, so one has to be open before the first triangle.
    data_.subMeshes.back().indexCount += 3;
}

void MeshBuilder::AddBox(const glm::mat4& placement, Vec3 tint) {
    // In each row u cross v equals the normal, which makes the triangles run counter-clockwise
    // seen from outside. Swapping u and v would turn that face inside out.
    struct Face {
        Vec3 normal, u, v;
    };
    constexpr std::array<Face, 6> kFaces{{
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    }};
    for (const Face& face : kFaces) {
        // Faces do not share corners, because each needs its own normal and texture coordinates: 6
        // * 4 = 24 vertices.
        const std::uint32_t first = Next();
        // Faces towards the ground are darker: a cheap crevice cue under every box.
        const Vec3 shade = face.normal.y < 0 ? tint * 0.6f : tint;
        for (int corner = 0; corner < 4; ++corner) {
            // Corners go round the face as (-,-), (+,-), (+,+), (-,+), the order that the two
            // triangles below count on.
            const float su = (corner == 1 || corner == 2) ? 0.5f : -0.5f;
            const float sv = (corner >= 2) ? 0.5f : -0.5f;
            const Vec3 position = face.normal * 0.5f + face.u * su + face.v * sv;
            AddVertex(placement, position, face.normal, {su + 0.5f, sv + 0.5f}, shade);
        }
        AddTriangle(first, first + 1, first + 2);
        AddTriangle(first, first + 2, first + 3);
    }
}

void MeshBuilder::AddCylinder(const glm::mat4& placement, int segments, bool caps, Vec3 tint) {
    const std::uint32_t first = Next();
    // The last column repeats the position of the first with t = 1, so the texture does not run
    // backwards across the seam. 24 segments give 25 columns.
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const float angle = t * 2 * kPi;
        const Vec3 normal{std::cos(angle), 0, -std::sin(angle)};
        AddVertex(placement, normal * 0.5f + Vec3(0, -0.5f, 0), normal, {t, 0}, tint * 0.85f);
        AddVertex(placement, normal * 0.5f + Vec3(0, 0.5f, 0), normal, {t, 1}, tint);
    }
    for (int i = 0; i < segments; ++i) {
        // Each column adds a bottom and then a top vertex, so a and a + 1 are one column, and a +
        // 2 and a + 3 the next.
        const std::uint32_t a = first + static_cast<std::uint32_t>(i) * 2;
        AddTriangle(a, a + 2, a + 3);
        AddTriangle(a, a + 3, a + 1);
    }
    if (!caps) {
        return;
    }
    // The caps get rim vertices of their own, since the side's normals point outwards and these
    // point along the axis.
    for (float side : {-1.0f, 1.0f}) {
        const std::uint32_t centre = Next();
        const Vec3 normal{0, side, 0};
        AddVertex(placement, {0, side * 0.5f, 0}, normal, {0.5f, 0.5f}, tint);
        for (int i = 0; i <= segments; ++i) {
            const float angle = static_cast<float>(i) / static_cast<float>(segments) * 2 * kPi;
            const Vec3 rim{std::cos(angle) * 0.5f, side * 0.5f, -std::sin(angle) * 0.5f};
            AddVertex(placement, rim, normal, {rim.x + 0.5f, rim.z + 0.5f}, tint);
        }
        for (int i = 0; i < segments; ++i) {
            const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(i);
            // The rim runs counter-clockwise seen from above, so the lower cap swaps two corners
            // to face down.
            if (side > 0) {
                AddTriangle(centre, a, a + 1);
            } else {
                AddTriangle(centre, a + 1, a);
            }
        }
    }
}

void MeshBuilder::AddSphere(const glm::mat4& placement, int rings, int segments, Vec3 tint) {
    const std::uint32_t first = Next();
    // Rows go from the top pole (v = 0) to the bottom pole (v = 1), which is why the texture
    // coordinate is flipped to 1 - v.
    for (int ring = 0; ring <= rings; ++ring) {
        const float v = static_cast<float>(ring) / static_cast<float>(rings);
        const float polar = v * kPi;
        for (int i = 0; i <= segments; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(segments);
            const float angle = u * 2 * kPi;
            const Vec3 normal{std::sin(polar) * std::cos(angle), std::cos(polar),
                              -std::sin(polar) * std::sin(angle)};
            // The lower half darkens towards the ground it rests on.
            const float shade = 0.7f + 0.3f * std::min(1.0f, normal.y + 1.0f);
            // The shade is 1 from the equator up, 0.85 where normal.y is -0.5, and 0.7 at the
            // bottom pole. It uses the normal before placement, so turning the sphere turns the
            // dark side with it.
            AddVertex(placement, normal * 0.5f, normal, {u, 1 - v}, tint * shade);
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    // The rings at the poles shrink to a point, so one triangle of each of their quads has no area.
    for (int ring = 0; ring < rings; ++ring) {
        for (int i = 0; i < segments; ++i) {
            const std::uint32_t a =
                first + static_cast<std::uint32_t>(ring) * row + static_cast<std::uint32_t>(i);
            // In the last ring both lower corners lie on the pole, and in the first ring both
            // upper ones do. That leaves segments * (2 * rings - 2) triangles, 20 for 3 rings of
            // 5, and none for a single ring, so at least two are needed.
            if (ring != rings - 1) {
                AddTriangle(a, a + row, a + row + 1);
            }
            if (ring != 0) {
                AddTriangle(a, a + row + 1, a + 1);
            }
        }
    }
}

void MeshBuilder::AddCone(const glm::mat4& placement, int segments, Vec3 tint, bool base) {
    // Used for both the outward and the upward part, so normals lean 45 degrees and keep length 1
    // (0.5 + 0.5).
    const float slope = std::sqrt(0.5f);
    for (int i = 0; i < segments; ++i) {
        const float a0 = static_cast<float>(i) / static_cast<float>(segments) * 2 * kPi;
        const float a1 = static_cast<float>(i + 1) / static_cast<float>(segments) * 2 * kPi;
        const float mid = (a0 + a1) / 2;
        // Each side has its own tip vertex, with a normal halfway between its two edges; one
        // shared tip could hold only one direction.
        const std::uint32_t first = Next();
        AddVertex(placement, {0, 0.5f, 0}, {std::cos(mid) * slope, slope, -std::sin(mid) * slope}, {0.5f, 1},
                  tint);
        AddVertex(placement, {std::cos(a0) * 0.5f, -0.5f, -std::sin(a0) * 0.5f},
                  {std::cos(a0) * slope, slope, -std::sin(a0) * slope}, {0, 0}, tint * 0.8f);
        AddVertex(placement, {std::cos(a1) * 0.5f, -0.5f, -std::sin(a1) * 0.5f},
                  {std::cos(a1) * slope, slope, -std::sin(a1) * slope}, {1, 0}, tint * 0.8f);
        AddTriangle(first, first + 1, first + 2);
    }
    // The cotton bushes pass false, as their open underside stands on the ground.
    if (!base) {
        return;
    }
    const std::uint32_t centre = Next();
    AddVertex(placement, {0, -0.5f, 0}, {0, -1, 0}, {0.5f, 0.5f}, tint * 0.6f);
    for (int i = 0; i <= segments; ++i) {
        const float angle = static_cast<float>(i) / static_cast<float>(segments) * 2 * kPi;
        AddVertex(placement, {std::cos(angle) * 0.5f, -0.5f, -std::sin(angle) * 0.5f}, {0, -1, 0}, {0, 0},
                  tint * 0.6f);
    }
    for (int i = 0; i < segments; ++i) {
        const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(i);
        // The corners are in reverse order so that the base faces down.
        AddTriangle(centre, a + 1, a);
    }
}

void MeshBuilder::AddPlane(const glm::mat4& placement, Vec3 tint) {
    const std::uint32_t first = Next();
    // The square lies in the xz plane facing up, with v growing towards -z.
    AddVertex(placement, {-0.5f, 0, 0.5f}, {0, 1, 0}, {0, 0}, tint);
    AddVertex(placement, {0.5f, 0, 0.5f}, {0, 1, 0}, {1, 0}, tint);
    AddVertex(placement, {0.5f, 0, -0.5f}, {0, 1, 0}, {1, 1}, tint);
    AddVertex(placement, {-0.5f, 0, -0.5f}, {0, 1, 0}, {0, 1}, tint);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
}

void MeshBuilder::AddBlade(Vec3 base, float height, float baseWidth, float tipWidth, float yaw, float lean,
                           Vec3 bottomTint, Vec3 topTint) {
    // Two level directions at right angles: `across` gives the blade its width and `facing` the
    // way it leans. At yaw 0 they are +x and +z.
    const Vec3 across{std::cos(yaw), 0, -std::sin(yaw)};
    const Vec3 facing{std::sin(yaw), 0, std::cos(yaw)};
    // Blades bend a little away from the centre line; normals lean up so they light like foliage.
    const Vec3 normal = glm::normalize(facing + Vec3(0, 0.6f, 0));
    const Vec3 tip = base + Vec3(0, height, 0) + facing * lean;
    // At 60% of the height the blade has taken only 40% of its lean, so it bends more towards the
    // top. With height 1 and lean 0.1 this point is 0.04 out, where a straight blade would be at
    // 0.06.
    const Vec3 middle = base + Vec3(0, height * 0.6f, 0) + facing * (lean * 0.4f);
    const glm::mat4& none = kIdentity;
    const std::uint32_t first = Next();
    const Vec3 middleTint = glm::mix(bottomTint, topTint, 0.7f);
    AddVertex(none, base - across * baseWidth * 0.5f, normal, {0, 0}, bottomTint);
    AddVertex(none, base + across * baseWidth * 0.5f, normal, {1, 0}, bottomTint);
    // The full `tipWidth` is reached here, and the end has 0.6 of it. A wheat blade goes from 0.05
    // to 0.16 and back to 0.096, which shapes the ear.
    AddVertex(none, middle + across * tipWidth * 0.5f, normal, {1, 0.6f}, middleTint);
    AddVertex(none, middle - across * tipWidth * 0.5f, normal, {0, 0.6f}, middleTint);
    AddVertex(none, tip + across * tipWidth * 0.3f, normal, {1, 1}, topTint);
    AddVertex(none, tip - across * tipWidth * 0.3f, normal, {0, 1}, topTint);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
    // The upper quad shares vertices 2 and 3 with the lower one, so six vertices carry four
    // triangles.
    AddTriangle(first + 3, first + 2, first + 4);
    AddTriangle(first + 3, first + 4, first + 5);
}

void MeshBuilder::AddCard(Vec3 base, float height, float baseWidth, float topWidth, float yaw,
                          Vec3 bottomTint, Vec3 topTint) {
    const Vec3 across{std::cos(yaw), 0, -std::sin(yaw)};
    // The same upward tilt of 0.6 as in AddBlade, so that near and far plants take the light
    // alike.
    const Vec3 normal = glm::normalize(Vec3(std::sin(yaw), 0.6f, std::cos(yaw)));
    const Vec3 top = base + Vec3(0, height, 0);
    const std::uint32_t first = Next();
    AddVertex(kIdentity, base - across * baseWidth * 0.5f, normal, {0, 0}, bottomTint);
    AddVertex(kIdentity, base + across * baseWidth * 0.5f, normal, {1, 0}, bottomTint);
    AddVertex(kIdentity, top + across * topWidth * 0.5f, normal, {1, 1}, topTint);
    AddVertex(kIdentity, top - across * topWidth * 0.5f, normal, {0, 1}, topTint);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
}

MeshData MeshBuilder::Finish() {
    // Only the last sub-mesh can be empty, because BeginSubMesh opens no new one behind an empty
    // one.
    if (!data_.subMeshes.empty() && data_.subMeshes.back().indexCount == 0) {
        data_.subMeshes.pop_back();
    }
    if (!data_.vertices.empty()) {
        // Starting from a real vertex keeps the origin out of the box when the mesh does not reach
        // it. Without vertices the bounds stay at their defaults.
        data_.boundsMin = data_.boundsMax = data_.vertices.front().position;
        for (const MeshVertex& vertex : data_.vertices) {
            data_.boundsMin = glm::min(data_.boundsMin, vertex.position);
            data_.boundsMax = glm::max(data_.boundsMax, vertex.position);
        }
    }
    // A member is not moved by a plain return, so the move avoids copying the buffers. The builder
    // has given up its data after this and should not be used again.
    return std::move(data_);
}

}  // namespace furrow
