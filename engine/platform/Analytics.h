#pragma once

#include <functional>
#include <string>

namespace hx::analytics {

// The usage-analytics client: each event is one JSON line {"time", "event", "name"} appended to
// "analytics.jsonl" in the data folder (time in seconds since the epoch). A write that fails is
// logged once and the game goes on. Main thread only.
void levelStart(const std::string& name);
void levelFinish(const std::string& name);
void levelFail(const std::string& name);
// A custom event ("videofinish") with no label.
void event(const std::string& id);

// Also hands every event to `listener` (the driver's `calls`); an empty function removes it.
using Listener = std::function<void(const std::string& event, const std::string& name)>;
void setListener(Listener listener);

} // namespace hx::analytics
