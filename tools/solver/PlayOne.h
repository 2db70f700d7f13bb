#pragma once

#include "Bot.h"
#include "Certificate.h"

#include <string>

// Plays one seed of a level with a bot through the real game until it is won or lost (the
// continue offer counts as lost) or `maxFrames` have run.
Certificate playOne(int level, unsigned seed, const BotStyle& style, const std::string& assets, long long maxFrames);
