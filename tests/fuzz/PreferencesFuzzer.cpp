// A damaged preferences database: opening any file must give a working store (moving the damage aside).
#include "FuzzSupport.h"

#include "engine/storage/Preferences.h"

#include <filesystem>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path dir = std::filesystem::path(prepareFuzzEnvironment()) / "damaged";
    // Each input starts from an empty directory, so files left by the previous one, such as a
    // database moved aside, cannot influence this run.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "preferences.sqlite").string();
    // The stream is a temporary that closes at the end of this statement, so the bytes are written
    // out before openAt() reads the path.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));

    auto* store = engine::Preferences::getInstance();
    store->openAt(path);
    for (const auto& entry : store->entries())
        store->getStringForKey(entry.key);
    store->setIntegerForKey("fuzz", 1);
    store->getIntegerForKey("fuzz");
    store->close();
    return 0;
}
