#pragma once

#include "engine/storage/SettingsStore.h"

#include <string>

// Whether a value may stand in the settings store under `key`, held to the catalogue of stored
// keys (StoredSettings): a known name, its type and the values the game itself writes there.
// Empty when it may; otherwise why not, naming the key.
std::string progressProblem(const std::string& key, const hx::SettingsStore::Value& value);
