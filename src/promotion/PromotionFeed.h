#pragma once

#include "promotion/PromotionData.h"
#include "promotion/PromotionEntry.h"

#include <string>
#include <vector>

/// Reads the promotion feeds' JSON. Feeds are outside input: any member may be missing or of the wrong type
/// (it then counts as absent), texts are cut to a sane length and lists to a few entries.
class PromotionFeed {
public:
    /// Most apps taken from one feed; the strips have room for no more.
    static constexpr size_t kMaxApps = 6;
    /// Longest text kept from a feed member.
    static constexpr size_t kMaxText = 2048;

    /// How reading a candidate list went.
    enum class Result { Parsed, BadJson, NoArray };

    /// Applies a more-games style feed to `list`: a present "isMoreGamesVisible" is stored, and when true the
    /// lists are emptied and refilled from the "appList" entries whose "isVisible" is true. False when the text
    /// is not JSON (the list is then unchanged).
    static bool parseAppList(const std::string& json, PromotedAppList& list);
    /// Reads the candidates of the array `arrayName` in order into `entries`.
    static Result parseEntries(const std::string& json, const char* arrayName, std::vector<PromotionEntry>& entries);
};
