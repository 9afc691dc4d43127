#include "FuzzSupport.h"

#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"

#include <cstdlib>
#include <filesystem>

const std::string& prepareFuzzEnvironment() {
    // Kept on the heap so that it outlives the clean-up at exit.
    static const std::string* writable = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "lexavo-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        auto* files = engine::FileUtils::getInstance();
        files->setAssetRoot(LEXAVO_ASSET_DIR);
        files->setWritablePath(pattern + "/");
        engine::Preferences::getInstance()->openAt(pattern + "/preferences.sqlite");
        std::atexit([] {
            engine::Preferences::getInstance()->close();
            std::error_code ignored;
            std::filesystem::remove_all(prepareFuzzEnvironment(), ignored);
        });
        return new std::string(pattern + "/");
    }();
    return *writable;
}
