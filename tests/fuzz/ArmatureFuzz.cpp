// Any bytes as an animation file. Sprite sheets are looked up among the test fixtures with real
// decoding; every movement of every armature read is then sampled across and past its timeline.
#include "engine/anim/ArmatureFile.h"
#include "engine/backend/sdl/Sdl.h"
#include "engine/core/Ref.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    hx::log::setStderrLevel(hx::log::Level::Error);
    hx::Files::instance().setResourceRoot(std::string(HEXPOP_SOURCE_DIR) + "/tests/fixtures");
    hx::sdl::installDecoders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Nothing of an earlier input counts for this one, and the paths that failed do not pile up.
    hx::SpriteFrameCache::instance().clear();
    hx::TextureCache::instance().clear();
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto armatures = hx::readArmatureFile(text, "fuzz.csb")) {
        for (const auto& armature : *armatures) {
            for (const hx::MovementData& movement : armature->movements) {
                for (std::size_t bone = 0; bone < armature->bones.size(); ++bone) {
                    for (float frame : {-1.0f, 0.0f, movement.duration * 0.5f, movement.duration, movement.duration + 1}) {
                        (void)movement.poseAt(bone, frame, armature->bones[bone].pose);
                        (void)movement.imageAt(bone, frame, armature->bones[bone].image);
                    }
                }
            }
        }
    }
    hx::AutoreleasePool::drain();
    return 0;
}
