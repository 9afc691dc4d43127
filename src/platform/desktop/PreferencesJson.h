#pragma once

#include <string>

/// Returns every entry of the preferences store as one JSON object, key -> value: bools as true/false, ints and
/// decimals as numbers, strings as strings.
std::string dumpPreferencesJson();
