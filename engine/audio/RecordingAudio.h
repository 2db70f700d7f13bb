#pragma once

#include "engine/audio/AudioEngine.h"
#include "engine/core/BoundedQueue.h"

#include <set>
#include <string>
#include <vector>

namespace hx {

// A silent audio engine that keeps the state a real one would (what music plays, which effects
// are playing) and records every start, for tests and the driver's `calls`.
class RecordingAudio : public AudioEngine {
public:
    struct Played {
        std::string kind; // "music" or "effect"
        std::string file;
        bool loop;
    };

    void preloadMusic(const std::string& file) override;
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic(bool releaseData) override;
    bool isMusicPlaying() const override { return !music_.empty(); }
    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}

    const std::string& currentMusic() const { return music_; }
    const std::set<std::string>& preloaded() const { return preloaded_; }
    // Effects started and not stopped, at most kChannels (the oldest give way).
    std::size_t playingEffects() const { return playing_.size(); }
    static constexpr std::size_t kChannels = 32;
    // What was started since the last call, oldest first. Only the latest starts are kept; how
    // many older ones were lost goes to `dropped` when given.
    std::vector<Played> takePlayed(std::size_t* dropped = nullptr);

private:
    std::string music_;
    std::set<std::string> preloaded_;
    std::set<unsigned> playing_;
    BoundedQueue<Played> played_{4096};
    unsigned nextId_ = 0;
};

} // namespace hx
