/*
 * Uploads a mesh once and draws many copies of it per call. The constructor fills static vertex
 * and index buffers and records the attribute layout in a vertex array: locations 0 to 3 advance
 * per vertex, 4 to 10 per instance. Draw then only refills the instance buffer and draws one
 * submesh's range of indices, with whatever program is in use.
 */
#include "desktop/render/gpu_mesh.h"

#include <cstddef>
#include <cstdint>

namespace furrow {

namespace {
// With a buffer bound, OpenGL takes these pointer arguments as byte offsets into it.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}
}  // namespace

GpuMesh::GpuMesh(const MeshData& data) : data_(data) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glGenBuffers(1, &instanceBuffer_);
    glBindVertexArray(vertexArray_);

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.vertices.size() * sizeof(MeshVertex)),
                 data_.vertices.data(), GL_STATIC_DRAW);
    constexpr auto kStride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(MeshVertex, tint)));

    // The vertex array remembers this binding, so it must be made while the array is bound; Draw
    // relies on it and never binds the indices itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data_.indices.size() * sizeof(std::uint32_t)), data_.indices.data(),
                 GL_STATIC_DRAW);

    // Each glVertexAttribPointer call captures the array buffer bound at that moment, so the
    // instance buffer must be bound before the attributes below are set.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    constexpr auto kInstanceStride = static_cast<GLsizei>(sizeof(Instance));
    // A 4 x 4 matrix takes four locations, one per column of four floats. Column 2 goes to
    // location 6, 32 bytes into `model`.
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(4 + column);
        glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              Offset(offsetof(Instance, model) + column * 4 * sizeof(float)));
        // Divisor 1 moves the attribute on once per instance instead of once per vertex.
        glVertexAttribDivisor(4 + column, 1);
    }
    const std::size_t tail[] = {offsetof(Instance, color), offsetof(Instance, texture),
                                offsetof(Instance, params)};
    for (GLuint i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(8 + i);
        glVertexAttribPointer(8 + i, 4, GL_FLOAT, GL_FALSE, kInstanceStride, Offset(tail[i]));
        glVertexAttribDivisor(8 + i, 1);
    }
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

// An empty list or a submesh index out of range draws nothing.
void GpuMesh::Draw(int subMesh, std::span<const Instance> instances) const {
    if (instances.empty() || subMesh < 0 || subMesh >= static_cast<int>(data_.subMeshes.size())) {
        return;
    }
    const SubMesh& range = data_.subMeshes[static_cast<std::size_t>(subMesh)];
    glBindVertexArray(vertexArray_);
    // The array buffer binding is not part of the vertex array, so it is made again before the
    // upload.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Orphaning the old storage lets the driver keep drawing from it while we write the new one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size_bytes()), instances.data());
    // The start is given in bytes: a submesh whose first index is 36 begins at byte 144.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                            Offset(range.firstIndex * sizeof(std::uint32_t)),
                            static_cast<GLsizei>(instances.size()));
    glBindVertexArray(0);
}

}  // namespace furrow
