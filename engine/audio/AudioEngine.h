#pragma once

#include <string>

namespace hx {

// Background music (one track at a time) and sound effects. File names are resource paths.
class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    virtual void preloadMusic(const std::string& file) = 0;
    // Starts `file`, replacing whatever music plays.
    virtual void playMusic(const std::string& file, bool loop) = 0;
    // Stops the music; its data stays loaded unless `releaseData`.
    virtual void stopMusic(bool releaseData = false) = 0;
    virtual bool isMusicPlaying() const = 0;

    virtual void preloadEffect(const std::string& file) = 0;
    // Returns an id for the playing effect (never 0).
    virtual unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;

    // The engine the game plays through: the backend's, or a silent one before any is set.
    static AudioEngine& current();
    static void setCurrent(AudioEngine* engine);
};

} // namespace hx
