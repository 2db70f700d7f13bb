#include "engine/render/QuadClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using hx::DrawQuad;
using hx::Rect;
using hx::Vec2;

constexpr Rect kArea{0, 0, 100, 200};

// A textured quad `box` turned by `degrees` about its centre; uv spans the whole image.
DrawQuad quad(Rect box, float degrees = 0) {
    float angle = degrees * 3.14159265f / 180;
    Vec2 centre{box.minX() + box.size.width / 2, box.minY() + box.size.height / 2};
    const Vec2 corners[4] = {{box.minX(), box.minY()}, {box.maxX(), box.minY()}, {box.minX(), box.maxY()}, {box.maxX(), box.maxY()}};
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    DrawQuad out;
    for (int i = 0; i < 4; ++i) {
        Vec2 d = corners[i] - centre;
        out.corners[i] = {{centre.x + d.x * std::cos(angle) - d.y * std::sin(angle), centre.y + d.x * std::sin(angle) + d.y * std::cos(angle)},
                          uvs[i], {255, 255, 255, 200}};
    }
    return out;
}

float areaOf(const std::vector<DrawQuad>& quads) {
    auto triangle = [](Vec2 a, Vec2 b, Vec2 c) { return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2; };
    float sum = 0;
    for (const DrawQuad& q : quads)
        sum += triangle(q.corners[0].position, q.corners[1].position, q.corners[2].position) +
               triangle(q.corners[2].position, q.corners[1].position, q.corners[3].position);
    return sum;
}

struct Case {
    const char* what;
    DrawQuad quad;
    std::size_t parts;
    float area;
};

class QuadClipTest : public ::testing::TestWithParam<Case> {};

TEST_P(QuadClipTest, KeepsWhatLiesInsideTheArea) {
    std::vector<DrawQuad> out;
    hx::clipQuad(GetParam().quad, kArea, out);
    ASSERT_EQ(out.size(), GetParam().parts);
    EXPECT_NEAR(areaOf(out), GetParam().area, 0.5f);
    for (const DrawQuad& part : out)
        for (const auto& corner : part.corners) EXPECT_TRUE(kArea.contains(corner.position));
}

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Quads, QuadClipTest,
    ::testing::Values(Case{"inside", quad({10, 10, 20, 20}), 1, 400}, Case{"outside", quad({150, 10, 20, 20}), 0, 0},
                      Case{"touching the edge only", quad({100, 10, 20, 20}), 0, 0},
                      Case{"upright across an edge", quad({90, 10, 20, 20}), 1, 200},
                      Case{"far larger than the area", quad({-1e6f, -1e6f, 2e6f, 2e6f}), 1, 20000},
                      Case{"turned across a corner", quad({-10, -10, 20, 20}, 45), 2, 100},
                      Case{"turned across an edge", quad({-5, 90, 20, 20}, 45), 2, 316.4f},
                      Case{"turned and huge", quad({-1e5f, -1e5f, 2e5f, 2e5f}, 30), 1, 20000},
                      Case{"not a number", quad({kNan, 10, 20, 20}), 0, 0}),
    [](const auto& param) {
        std::string name = param.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(QuadClip, ACutQuadShowsTheSameImageWhereItRemains) {
    std::vector<DrawQuad> out;
    hx::clipQuad(quad({50, 10, 100, 20}), kArea, out); // the right half is cut off
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].corners[0].uv, (Vec2{0, 1}));
    EXPECT_EQ(out[0].corners[1].position, (Vec2{100, 10}));
    EXPECT_FLOAT_EQ(out[0].corners[1].uv.x, 0.5f);
    EXPECT_FLOAT_EQ(out[0].corners[3].uv.x, 0.5f);
    EXPECT_EQ(out[0].corners[3].color, (hx::Color4{255, 255, 255, 200}));
}

} // namespace
