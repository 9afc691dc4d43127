/*
 * Looks up an asset's full path and reads that file, giving empty text when no path is found.
 */
#include "world/AssetText.h"

#include "engine/storage/FileUtils.h"

std::string AssetText::read(const std::string& asset) {
    auto* files = engine::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(asset);
    return path.empty() ? std::string() : files->getStringFromFile(path);
}
