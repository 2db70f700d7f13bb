/*
 * Locates the render fixtures in the source tree, decodes PNG files into plain images and picks
 * single pixels out of them for colour comparisons.
 */
#pragma once

#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/core/Math.h"
#include "engine/platform/Files.h"

#include <gtest/gtest.h>

#include <string>

inline std::string renderFixture(const std::string& name) {
    return std::string(HEXPOP_SOURCE_DIR) + "/tests/fixtures/render/" + name;
}

inline hx::Image readPng(const std::string& path) {
    auto bytes = hx::Files::instance().read(path);
    std::string error;
    auto image = bytes ? hx::SdlImageDecoder().decode(*bytes, error) : std::nullopt;
    EXPECT_TRUE(image) << path << ": " << error;
    return image ? *image : hx::Image{};
}

inline hx::Color4 pixelAt(const hx::Image& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return {0, 0, 0, 0};
    /* In an image 40 wide, pixel (20, 10) starts at byte (10 * 40 + 20) * 4 = 1680. */
    const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}
