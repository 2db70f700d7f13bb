#pragma once

#include "engine/backend/sdl/Sdl.h"
#include "engine/platform/Files.h"
#include "engine/render/SpriteSheet.h"
#include "support/EngineFixture.h"

#include <string>

namespace assets {

// The sprite sheets the game fills the frame cache from.
inline constexpr const char* kSheets[] = {"GameUI/MapSheet.json", "GameUI/PlaySheet.json", "GameUI/DialogSheet.json"};

inline std::string assetsDir() { return std::string(HEXPOP_SOURCE_DIR) + "/assets"; }

// The engine on the shipped assets, with the images decodable and the sheets loaded.
class AssetsFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        hx::Files::instance().setResourceRoot(assetsDir());
        hx::sdl::installDecoders();
        for (const char* sheet : kSheets) ASSERT_TRUE(hx::SpriteSheet::load(sheet)) << sheet;
    }
};

} // namespace assets
