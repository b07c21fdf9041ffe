// A skeletal mesh drawn through an affine map (a model in a UI rectangle): its triangles reach
// the draw list whether the mesh holds its own indices or shares them with the pose cache.

#include "RenderTestSupport.h"

#include "platform/render/FontLibrary.h"
#include "platform/render/ShapeBuilder.h"
#include "platform/render/SkeletonDrawing.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextureLibrary.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Engine;

namespace {

class SkeletonDrawingTest : public RenderTest::RenderFixture {};

TEST_F(SkeletonDrawingTest, MappedMeshesDrawTheirTrianglesWhereverTheIndicesLive) {
    struct Case {
        const char* what;
        bool shared; // the triangles in sharedIndices, as the pose cache keeps them
        float alpha;
        size_t indices; // expected in the draw list
    };
    for (const Case& c : {Case{"own indices", false, 1, 3}, Case{"shared indices", true, 1, 3},
                          Case{"shared, invisible", true, 0, 0}}) {
        SCOPED_TRACE(c.what);
        auto* model = GameObject::Create("Model")->AddComponent<RenderTest::FakeSkeleton>();
        if (c.shared) {
            model->mesh.sharedIndices = std::make_shared<const std::vector<uint32_t>>(model->mesh.indices);
            model->mesh.indices.clear();
        }
        DrawList list;
        ShapeBuilder shapes;
        FontLibrary fonts;
        TextCache text(fonts);
        TextureLibrary textures;
        RenderFrame frame{list, shapes, text, textures, {1080, 1920}};
        const AffineMap map({540, 960}, {100, 0}, {0, -100});
        DrawSkeletonMeshMapped(frame, *model, map, SortKey{}, Color(1, 1, 1, c.alpha));
        list.Finish();
        EXPECT_EQ(list.indices().size(), c.indices);
    }
}

} // namespace
