#include "engine/render/DrawList.h"

#include "engine/render/Texture.h"
#include "support/EngineFixture.h"

namespace {

hx::Image solidImage(std::uint8_t grey) {
    hx::Image image;
    image.width = 2;
    image.height = 2;
    image.pixels.assign(2 * 2 * 4, grey);
    return image;
}

using DrawListTest = EngineFixture;

TEST_F(DrawListTest, AFrameDrawsLikeTheLastOnlyWhileNothingChanged) {
    hx::RefPtr<hx::Texture> texture = hx::Texture::create(solidImage(10));
    auto build = [&](float x) {
        hx::DrawList list;
        list.addImage(hx::Affine::identity(), {x, 0, 2, 2}, texture.get(), {0, 0, 2, 2}, {});
        list.addRect(hx::Affine::identity(), {0, 0, 5, 5}, {1, 2, 3, 4});
        return list;
    };
    hx::DrawList shown = build(0);
    shown.keepVersions();
    EXPECT_TRUE(build(0).drawsLike(shown));
    EXPECT_FALSE(build(1).drawsLike(shown));      // a quad moved
    texture->setImage(solidImage(200));             // the same quads over new pixels
    EXPECT_FALSE(build(0).drawsLike(shown));
    EXPECT_FALSE(build(0).drawsLike(hx::DrawList{})); // never drawn
}

} // namespace
