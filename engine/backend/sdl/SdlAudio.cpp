#include "engine/backend/sdl/SdlAudio.h"

#include "engine/audio/RecordingAudio.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace hx {

namespace {
constexpr const char* kTag = "SdlAudio";
constexpr int kChannels = 32;

std::uint8_t panLevel(float side) { return static_cast<std::uint8_t>(std::clamp(side, 0.0f, 1.0f) * 255.0f); }
} // namespace

std::unique_ptr<AudioEngine> SdlAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warn(kTag, "no audio (%s): the game plays silently", SDL_GetError());
        return std::make_unique<RecordingAudio>();
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log::warn(kTag, "no audio device (%s): the game plays silently", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<RecordingAudio>();
    }
    auto audio = std::unique_ptr<SdlAudio>(new SdlAudio());
    audio->channelEffect_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), 0);
    return audio;
}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, chunk] : effects_) Mix_FreeChunk(chunk);
    for (auto& [file, track] : music_) Mix_FreeMusic(track);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::reportMissing(const std::string& file, const char* reason) {
    if (missing_.insert(file).second) log::error(kTag, "cannot load sound %s: %s", file.c_str(), reason);
}

Mix_Music* SdlAudio::music(const std::string& file) {
    if (auto found = music_.find(file); found != music_.end()) return found->second;
    if (missing_.count(file)) return nullptr;
    Mix_Music* track = Mix_LoadMUS(Files::instance().fullPath(file).c_str());
    if (!track) {
        reportMissing(file, Mix_GetError());
        return nullptr;
    }
    music_.emplace(file, track);
    return track;
}

Mix_Chunk* SdlAudio::effect(const std::string& file) {
    if (auto found = effects_.find(file); found != effects_.end()) return found->second;
    if (missing_.count(file)) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(Files::instance().fullPath(file).c_str());
    if (!chunk) {
        reportMissing(file, Mix_GetError());
        return nullptr;
    }
    effects_.emplace(file, chunk);
    return chunk;
}

void SdlAudio::preloadMusic(const std::string& file) { music(file); }

void SdlAudio::playMusic(const std::string& file, bool loop) {
    Mix_Music* track = music(file);
    if (!track) {
        Mix_HaltMusic();
        return;
    }
    if (Mix_PlayMusic(track, loop ? -1 : 1) != 0) log::error(kTag, "cannot play %s: %s", file.c_str(), Mix_GetError());
}

void SdlAudio::stopMusic(bool releaseData) {
    Mix_HaltMusic();
    if (!releaseData) return;
    for (auto& [file, track] : music_) Mix_FreeMusic(track);
    music_.clear();
}

bool SdlAudio::isMusicPlaying() const { return Mix_PlayingMusic() != 0; }

// Decoded effects are large beside their files (a second of sound is 172 KiB), and most of them
// wait long for their first play, which decodes a small file in well under a frame.
void SdlAudio::preloadEffect(const std::string& file) {
    if (!effects_.count(file) && !Files::instance().exists(file)) reportMissing(file, "no such file");
}

unsigned SdlAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    unsigned id = ++nextEffect_;
    if (id == 0) id = ++nextEffect_;
    Mix_Chunk* chunk = effect(file);
    if (!chunk) return id;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || static_cast<std::size_t>(channel) >= channelEffect_.size()) return id;
    channelEffect_[static_cast<std::size_t>(channel)] = id;
    Mix_Volume(channel, static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    float p = std::clamp(pan, -1.0f, 1.0f);
    Mix_SetPanning(channel, panLevel(1.0f - p), panLevel(1.0f + p));
    return id;
}

void SdlAudio::stopEffect(unsigned id) {
    auto channel = std::find(channelEffect_.begin(), channelEffect_.end(), id);
    if (id == 0 || channel == channelEffect_.end()) return;
    Mix_HaltChannel(static_cast<int>(channel - channelEffect_.begin()));
    *channel = 0;
}

void SdlAudio::stopAllEffects() {
    Mix_HaltChannel(-1);
    std::fill(channelEffect_.begin(), channelEffect_.end(), 0u);
}

void SdlAudio::pauseAllEffects() { Mix_Pause(-1); }

void SdlAudio::resumeAllEffects() { Mix_Resume(-1); }

} // namespace hx
