#pragma once

#include "AimSweep.h"
#include "BoardCopy.h"

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

// What a player knows before a shot: the board, where its layer sits, the colours the launcher
// shows (slot 0 first), the shots left (negative: unlimited) and the mode.
struct Sight {
    const BubbleMgr* board;
    hx::Vec2 layerOrigin;
    hx::Vec2 startWorld;
    std::vector<BubbleColor> ready;
    int shotsLeft;
    int gameType;
};

// A player of a given strength: how many of the shown bubbles it plans with, how many of its
// best first shots it follows further, and how unsteady its aim is (radians, standard deviation).
struct BotStyle {
    std::string name;
    int depth;
    int beam;
    float aimNoise;

    static std::optional<BotStyle> named(const std::string& name);
};

// Picks each shot by playing candidate landing cells out on copies of the board.
class Bot {
public:
    Bot(BotStyle style, unsigned noiseSeed) : style_(std::move(style)), noise_(noiseSeed) {}
    // The angle to shoot at; none when no robust aim exists.
    std::optional<float> choose(const Sight& sight);
    // Shots played out on board copies so far.
    long long simulatedShots() const { return simulated_; }

private:
    struct Outcome {
        float angle;
        std::unique_ptr<BoardCopy> copy;
        int removed;
        double value;
    };
    // Every robust aim at `ply` played out on its own copy of `board`, best first.
    std::vector<Outcome> outcomes(const Sight& sight, const BubbleMgr& board, hx::Vec2 layerOrigin, int ply, int removedSoFar);
    // The best value the plies from `ply + 1` on reach after `outcome`.
    double planFrom(const Sight& sight, const Outcome& outcome, int ply);
    double value(const Sight& sight, const BubbleMgr& board, int removed, int ply) const;
    int plies(const Sight& sight) const;

    BotStyle style_;
    std::mt19937 noise_;
    long long simulated_ = 0;
};
