// The tractor the on-foot level parks for the player wears the paint of the chosen garage tractor
// from the level's first frame.
#include <gtest/gtest.h>

#include <string>

#include "career_scene_fixture.h"
#include "platform/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene_object.h"

namespace furrow {
namespace {

using testing::CareerSceneFixture;

class ParkedTractorPaintTest : public CareerSceneFixture {};

TEST_F(ParkedTractorPaintTest, ThePaintFollowsTheChosenTractor) {
    const char* const paints[] = {"tractor_red",    "tractor_green",  "tractor_blue",
                                  "tractor_yellow", "tractor_orange", "tractor_white"};
    for (int tractor : {3, 5}) {
        SCOPED_TRACE(tractor);
        StartLevel(1, tractor);
        for (const char* part : {"hood", "body", "fenders"}) {
            auto* renderer =
                harness.Get(std::string("Levels/Level1/parkedTractor/") + part).GetComponent<MeshRenderer>();
            ASSERT_NE(renderer, nullptr) << part;
            ASSERT_EQ(renderer->Materials().size(), 1u) << part;
            EXPECT_EQ(renderer->Materials()[0].name, paints[tractor]) << part;
        }
        EXPECT_FALSE(harness.GetLog().Contains("[engine]"));
    }
}

}  // namespace
}  // namespace furrow
