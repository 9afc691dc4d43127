/*
 * Keeps each goal file as a live copy in the writable directory and falls back to the asset of the
 * same name when that copy is missing, empty, too large or refused. Loading checks the size, then
 * lets the caller's function judge the text. Writing records failures by file name in a shared
 * set, which hasUnsavedChanges reports.
 */
#include "goals/GoalFile.h"

#include "app/DataLossNotice.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

#include <cstdio>
#include <filesystem>
#include <set>

namespace {
// Goal files whose last write failed.
std::set<std::string> g_unsaved;

// The live copy's size, or 0 when it is missing or no regular file.
std::uintmax_t liveSize(const std::string& path) {
    // The error_code overloads report a file system failure here instead of throwing, and load
    // then treats the file as absent.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return 0;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}
} // namespace

std::string GoalFile::writablePath(const std::string& fileName) {
    return engine::FileUtils::getInstance()->getWritablePath() + fileName;
}

std::string GoalFile::readAsset(const std::string& fileName) {
    auto* files = engine::FileUtils::getInstance();
    const std::string assetPath = files->fullPathForFilename(fileName);
    return assetPath.empty() ? std::string() : files->getStringFromFile(assetPath);
}

void GoalFile::load(const std::string& fileName, const std::function<bool(const std::string&)>& accept) {
    const std::string path = writablePath(fileName);
    const std::uintmax_t size = liveSize(path);
    if (size > MAX_BYTES) {
        // Checked before reading: a huge file must not be read whole.
        setAside(fileName, "is too large");
    } else if (size > 0) {
        const std::string text = engine::FileUtils::getInstance()->getStringFromFile(path);
        // Text that comes back empty is neither offered to `accept` nor set aside; the asset is
        // loaded without a notice.
        if (!text.empty() && accept(text)) return;
        if (!text.empty()) setAside(fileName, "holds no usable goals");
    }
    // `accept` may run twice in one load, and gets an empty string when the asset is not found, so
    // it must cope with both. Its answer for the asset is ignored.
    accept(readAsset(fileName));
}

void GoalFile::setAside(const std::string& fileName, const char* why) {
    const std::string path = writablePath(fileName);
    // The name is fixed per goal file, so at most one copy is kept aside for each.
    const std::string aside = path + DAMAGED_SUFFIX;
    // Kept for a look by hand; the next save writes a fresh live copy from the shipped list.
    if (std::rename(path.c_str(), aside.c_str()) != 0) std::remove(path.c_str());
    engine::logWarning("goals: %s %s; kept aside as %s and the shipped list loaded (its progress starts over)",
                       path.c_str(), why, aside.c_str());
    DataLossNotice::report(DataLossNotice::GOALS_RESET);
}

bool GoalFile::writeText(const std::string& fileName, const std::string& text) {
    // A later success clears the mark of an earlier failure, and repeated failures of one file
    // count once.
    const bool written = engine::FileUtils::getInstance()->writeStringToFile(text, writablePath(fileName));
    if (written)
        g_unsaved.erase(fileName);
    else
        g_unsaved.insert(fileName);
    return written;
}

bool GoalFile::hasUnsavedChanges() {
    return !g_unsaved.empty();
}

void GoalFile::removeIfNotEmpty(const std::string& fileName) {
    const std::string path = writablePath(fileName);
    if (liveSize(path) > 0) engine::FileUtils::getInstance()->removeFile(path);
}
