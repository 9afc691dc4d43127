#pragma once

#include <string>

/// Reads an asset named relative to the asset root.
class AssetText {
public:
    /// Returns the whole text of `asset`, empty when it is missing, unreadable or too large.
    static std::string read(const std::string& asset);
};
