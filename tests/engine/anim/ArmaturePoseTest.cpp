#include "engine/anim/ArmatureFixture.h"

#include "engine/core/Inspection.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneRenderer.h"

#include <map>

namespace {

using hx::Vec2;

std::map<std::string, hx::Inspection::Value> described(const hx::Node* node) {
    hx::Inspection inspection;
    node->describe(inspection);
    return {inspection.fields().begin(), inspection.fields().end()};
}

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

using ArmaturePoseTest = ArmatureFixture;

TEST_F(ArmaturePoseTest, BonesAreNamedSpritesInTheirOwnPoseBeforeAnyMovement) {
    hx::Armature* hop = addHop();
    hx::Sprite* body = hop->getBone("body");
    hx::Sprite* eye = hop->getBone("eye");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(hop->getBone("tail"), nullptr);
    EXPECT_EQ(hop->getChildren(), (std::vector<hx::Node*>{body, eye}));
    EXPECT_EQ(body->getImageName(), "hop_body.png");
    EXPECT_EQ(eye->getImageName(), "hop_eye_open.png");
    EXPECT_EQ(eye->getContentSize(), (hx::Size{8, 8}));
    EXPECT_EQ(eye->getPosition(), (Vec2{4, 2}));

    auto fields = described(hop);
    EXPECT_EQ(std::get<std::string>(fields["type"]), "Armature");
    EXPECT_EQ(std::get<std::string>(fields["armature"]), "hop");
    EXPECT_EQ(std::get<std::string>(fields["movement"]), "");
    hop->getAnimation().play("blink");
    EXPECT_EQ(std::get<std::string>(described(hop)["movement"]), "blink");
}

TEST_F(ArmaturePoseTest, KeyframesInterpolateLinearlyAndChildBonesFollowTheirParent) {
    hx::Armature* hop = addHop();
    hop->setPosition(100, 200);
    hop->getAnimation().play("jump");
    advance(15);
    hx::Sprite* body = hop->getBone("body");
    hx::Sprite* eye = hop->getBone("eye");
    expectNear(body->getPosition(), {30, 15});
    EXPECT_NEAR(body->getScaleX(), 1.5, 1e-4);
    EXPECT_NEAR(body->getScaleY(), 1.5, 1e-4);
    EXPECT_NEAR(body->getRotation(), 45, 1e-3);
    EXPECT_EQ(body->getOpacity(), 155);
    // The eye sits at (4, 2) from the body's origin, turned, scaled and faded with it.
    expectNear(hop->convertToWorldSpace(eye->getPosition()), body->convertToWorldSpaceAR({4, 2}));
    EXPECT_NEAR(eye->getRotation(), 45, 1e-3);
    EXPECT_NEAR(eye->getScaleX(), 1.5, 1e-4);
    EXPECT_EQ(eye->getOpacity(), 155);

    advance(15);
    expectNear(eye->getPosition(), {60 + 2 * 2, 30 - 4 * 2});
}

TEST_F(ArmaturePoseTest, ImagesStepOnTheirKeyframe) {
    hx::Armature* hop = addHop();
    hop->getAnimation().play("jump");
    advance(19);
    EXPECT_EQ(hop->getBone("eye")->getImageName(), "hop_eye_open.png");
    advance(1);
    EXPECT_EQ(hop->getBone("eye")->getImageName(), "hop_eye_shut.png");

    // A new movement starts from its own first frame, and bones it has no keyframes for go back
    // to their own pose.
    hop->getAnimation().play("blink");
    EXPECT_EQ(hop->getBone("eye")->getImageName(), "hop_eye_open.png");
    expectNear(hop->getBone("body")->getPosition(), {0, 0});
    EXPECT_EQ(hop->getBone("body")->getOpacity(), 255);
}

TEST_F(ArmaturePoseTest, TheArmaturesOpacityCascadesToItsBonesAsDrawn) {
    hx::Armature* hop = addHop();
    hop->setOpacity(128);
    hop->getAnimation().play("jump");
    advance(15);
    hx::DrawList list;
    hx::buildDrawList(scene, list);
    ASSERT_EQ(list.quads().size(), 2u);
    for (const hx::DrawQuad& quad : list.quads()) {
        ASSERT_NE(quad.texture, nullptr);
        EXPECT_EQ(quad.texture->name(), "anim/hop.png");
        EXPECT_EQ(quad.corners[0].color.a, 155 * 128 / 255);
    }
    // The eye (z 1) draws over the body, from the second cell of the sheet.
    EXPECT_NEAR(list.quads()[1].corners[0].uv.x, 8.0 / 24.0, 1e-6);
}

} // namespace
