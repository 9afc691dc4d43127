#pragma once

#include <filesystem>
#include <map>
#include <string>

/// A fresh preferences store and a private asset folder for one test; the language starts as ENGLISH.
class WorldTestEnv {
public:
    /// With `withGameAssets`, the game's own assets are found behind the private folder (pictures, fonts).
    explicit WorldTestEnv(bool withGameAssets = false);
    ~WorldTestEnv();

    /// Writes `text` to the asset `name` (folders created) in the private asset folder.
    void writeAsset(const std::string& name, const std::string& text) const;
    /// Returns every stored preference as key -> text.
    static std::map<std::string, std::string> snapshot();
    /// Returns the root of the private asset folder.
    const std::filesystem::path& assetRoot() const { return m_assets; }

private:
    std::filesystem::path m_root;
    std::filesystem::path m_assets;
};

/// A place map with India (12 states; regions for the first three), America (4 places) and Japan (10 places).
extern const char* const kPlaceMapFixture;
