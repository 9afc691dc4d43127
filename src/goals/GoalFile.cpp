#include "goals/GoalFile.h"

#include "engine/storage/FileUtils.h"

std::string GoalFile::writablePath(const std::string& fileName) {
    return engine::FileUtils::getInstance()->getWritablePath() + fileName;
}

std::string GoalFile::readText(const std::string& fileName) {
    auto* files = engine::FileUtils::getInstance();
    std::string text = files->getStringFromFile(writablePath(fileName));
    if (!text.empty()) return text;
    const std::string assetPath = files->fullPathForFilename(fileName);
    return assetPath.empty() ? std::string() : files->getStringFromFile(assetPath);
}

bool GoalFile::writeText(const std::string& fileName, const std::string& text) {
    return engine::FileUtils::getInstance()->writeStringToFile(text, writablePath(fileName));
}

void GoalFile::removeIfNotEmpty(const std::string& fileName) {
    auto* files = engine::FileUtils::getInstance();
    const std::string path = writablePath(fileName);
    if (!files->getStringFromFile(path).empty()) files->removeFile(path);
}
