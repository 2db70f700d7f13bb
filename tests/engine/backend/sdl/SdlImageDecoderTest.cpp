#include "engine/backend/sdl/SdlImageDecoder.h"

#include "engine/platform/Files.h"
#include "engine/render/ImageShrinker.h"
#include "engine/render/RenderTestSupport.h"

#include <SDL_image.h>

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& name) {
    auto bytes = hx::Files::instance().read(renderFixture(name));
    EXPECT_TRUE(bytes) << name;
    return bytes.value_or(std::vector<std::uint8_t>{});
}

// What SDL_image alone makes of the file.
hx::Image referenceDecode(const std::vector<std::uint8_t>& bytes) {
    SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    std::string error;
    auto image = surface ? hx::imageFromSurface(surface, error) : std::nullopt;
    SDL_FreeSurface(surface);
    EXPECT_TRUE(image) << IMG_GetError();
    return image.value_or(hx::Image{});
}

const char* const kFixtures[] = {"quadrants.png",  "digits.png",  "quadrants-palette.png", "quadrants-gray16.png",
                                 "quadrants-interlaced.png", "quadrants.jpg", "gradient-gray.jpg"};

TEST(SdlImageDecoderTest, DecodesEveryLayoutAsSdlImageDoes) {
    hx::SdlImageDecoder decoder;
    for (const char* name : kFixtures) {
        std::vector<std::uint8_t> bytes = bytesOf(name);
        hx::Image expected = referenceDecode(bytes);
        std::string error;
        auto image = decoder.decode(bytes, error);
        ASSERT_TRUE(image) << name << ": " << error;
        EXPECT_EQ(image->width, expected.width) << name;
        EXPECT_EQ(image->pixels, expected.pixels) << name;
        auto info = decoder.inspect(bytes, error);
        ASSERT_TRUE(info) << name << ": " << error;
        EXPECT_EQ(info->width, expected.width) << name;
        EXPECT_EQ(info->height, expected.height) << name;
        EXPECT_EQ(info->opaque, hx::isOpaque(expected)) << name;
    }
}

TEST(SdlImageDecoderTest, DecodesStraightAtASmallerSize) {
    hx::SdlImageDecoder decoder;
    for (const char* name : kFixtures) {
        std::vector<std::uint8_t> bytes = bytesOf(name);
        hx::Image whole = referenceDecode(bytes);
        int width = whole.width * 2 / 3, height = whole.height / 2;
        std::vector<std::uint8_t> pixels;
        std::string error;
        ASSERT_TRUE(decoder.decodeRows(bytes, width, height, [&](int, const std::uint8_t* rgba) {
            pixels.insert(pixels.end(), rgba, rgba + width * 4);
        }, error)) << name << ": " << error;
        EXPECT_EQ(pixels, hx::shrinkImage(whole, width, height).pixels) << name;
    }
}

TEST(SdlImageDecoderTest, ADamagedFileIsAnErrorWithItsReason) {
    hx::SdlImageDecoder decoder;
    for (const char* name : {"quadrants.png", "quadrants.jpg"}) {
        std::vector<std::uint8_t> bytes = bytesOf(name);
        bytes.resize(bytes.size() / 2);
        std::string error;
        EXPECT_FALSE(decoder.decode(bytes, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

} // namespace
