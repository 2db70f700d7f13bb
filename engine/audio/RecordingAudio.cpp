#include "engine/audio/RecordingAudio.h"

namespace hx {

namespace {
AudioEngine* currentEngine = nullptr;
}

AudioEngine& AudioEngine::current() {
    static RecordingAudio* silent = new RecordingAudio();
    return currentEngine ? *currentEngine : *silent;
}

void AudioEngine::setCurrent(AudioEngine* engine) { currentEngine = engine; }

void RecordingAudio::preloadMusic(const std::string& file) { preloaded_.insert(file); }

void RecordingAudio::playMusic(const std::string& file, bool loop) {
    music_ = file;
    played_.push({"music", file, loop});
}

void RecordingAudio::stopMusic(bool) { music_.clear(); }

void RecordingAudio::preloadEffect(const std::string& file) { preloaded_.insert(file); }

unsigned RecordingAudio::playEffect(const std::string& file, bool loop, float, float, float) {
    unsigned id = ++nextId_;
    if (nextId_ == 0) id = ++nextId_;
    // A silent effect never ends by itself: like a mixer out of channels, the oldest one gives way.
    if (playing_.size() >= kChannels) playing_.erase(playing_.begin());
    playing_.insert(id);
    played_.push({"effect", file, loop});
    return id;
}

void RecordingAudio::stopEffect(unsigned id) { playing_.erase(id); }

void RecordingAudio::stopAllEffects() { playing_.clear(); }

std::vector<RecordingAudio::Played> RecordingAudio::takePlayed(std::size_t* dropped) {
    auto taken = played_.take();
    if (dropped) *dropped = taken.dropped;
    return std::move(taken.items);
}

} // namespace hx
