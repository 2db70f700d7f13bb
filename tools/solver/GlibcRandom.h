#pragma once

#include <array>

// The C generator behind std::rand, made to keep its state in a buffer of ours so that it can be
// put back: looking ahead runs the board's rules, and falling bubbles draw random numbers, which
// must not change the game's own sequence. glibc only: rand() is random() of type 3 (31 words),
// the type of glibc's default state, so the sequence after srand(seed) is the game's sequence.
class GlibcRandom {
public:
    using State = std::array<char, 128>;

    // Call once, before anything seeds or draws.
    static void takeOver();
    static State save();
    static void restore(const State& state);
};

// Puts the generator back as it was when this was made.
class RandomGuard {
public:
    RandomGuard() : state_(GlibcRandom::save()) {}
    ~RandomGuard() { GlibcRandom::restore(state_); }
    RandomGuard(const RandomGuard&) = delete;
    RandomGuard& operator=(const RandomGuard&) = delete;

private:
    GlibcRandom::State state_;
};
