#include "Certificate.h"

nlohmann::json Certificate::toJson() const {
    nlohmann::json taps = nlohmann::json::array();
    for (const StampedTouch& t : touches) taps.push_back({t.frame, t.x, t.y});
    return {{"level", level}, {"seed", seed},           {"bot", bot},           {"touches", taps},
            {"end_frame", endFrame}, {"won", won}, {"shots_left", shotsLeft}};
}

std::optional<Certificate> Certificate::fromJson(const nlohmann::json& json, std::string& error) {
    try {
        Certificate c;
        c.level = json.at("level").get<int>();
        c.seed = json.at("seed").get<unsigned>();
        c.bot = json.at("bot").get<std::string>();
        for (const auto& t : json.at("touches")) c.touches.push_back({t.at(0).get<long long>(), t.at(1).get<float>(), t.at(2).get<float>()});
        c.endFrame = json.at("end_frame").get<long long>();
        c.won = json.at("won").get<bool>();
        c.shotsLeft = json.at("shots_left").get<int>();
        return c;
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}
