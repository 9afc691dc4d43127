#pragma once
// The "places" and "strings" commands: turn the team's translation tables into the place map,
// the nine translated place files and the ten localized string files.

#include <string>

namespace levelgen {

/// Writes Regions_Data.json and RegionData/* under `assets` from the place table; returns the exit code.
int runPlaces(const std::string& placeTable, const std::string& assets);

/// Writes LocalData/* under `assets` from the string table (country names come from the place table).
int runStrings(const std::string& stringTable, const std::string& placeTable, const std::string& assets);

}  // namespace levelgen
