#pragma once

#include "engine/audio/AudioEngine.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace hx {

// Music and effects through SDL_mixer. File names are resource paths; music is opened on preload
// or first use, an effect decoded when first played (its preload only checks that it is there),
// and both are kept. A file that cannot be loaded plays nothing and is
// reported once. Pitch is not supported by the mixer and is ignored.
class SdlAudio : public AudioEngine {
public:
    // The mixer on the default audio device, or, when the machine has none, a silent
    // RecordingAudio (said in the log).
    static std::unique_ptr<AudioEngine> open();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void preloadMusic(const std::string& file) override;
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic(bool releaseData) override;
    bool isMusicPlaying() const override;

    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

private:
    SdlAudio() = default;
    Mix_Music* music(const std::string& file);
    Mix_Chunk* effect(const std::string& file);
    void reportMissing(const std::string& file, const char* reason);

    std::map<std::string, Mix_Music*> music_;
    std::map<std::string, Mix_Chunk*> effects_;
    std::set<std::string> missing_;
    // The effect id each mixer channel last started; 0 for none.
    std::vector<unsigned> channelEffect_;
    unsigned nextEffect_ = 0;
};

} // namespace hx
