#pragma once
// The cuts' meshes: each cut's scale-1 outline triangulated, in drawing units centred on the
// origin (y up, z 0), with texture coordinates over the cut's envelope ((0, 0) at its
// bottom-left, (1, 1) at its top-right), as the gem texture arrays' slices are laid out.
#include <memory>
#include <vector>

#include "engine/render/mesh.h"
#include "tools/content_builder/image.h"

namespace ContentBuilder {

// Triangles over a simple polygon (either winding) by ear clipping, as index triples in
// counter-clockwise order.
std::vector<int> Triangulate(const std::vector<Point>& polygon);

std::shared_ptr<Engine::Mesh> CutMesh(int cut);

}  // namespace ContentBuilder
