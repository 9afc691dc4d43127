// What one durable preference write costs (each set commits and syncs before it returns), and a read.
#include "engine/storage/Preferences.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using engine::Preferences;

// mkdtemp overwrites the X's in place, which is why dir is a mutable string. If it fails, the path
// falls back to a file in the working directory.
std::string freshDatabase() {
    std::string dir = (std::filesystem::temp_directory_path() / "lexavo-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) return "prefs.sqlite";
    return dir + "/prefs.sqlite";
}

void BM_PreferencesSetInteger(benchmark::State& state) {
    const std::string path = freshDatabase();
    Preferences* prefs = Preferences::getInstance();
    prefs->openAt(path);
    // Counting up gives each write a new value, so none repeats the one already stored.
    int i = 0;
    for (auto _ : state)
        prefs->setIntegerForKey("Coins", ++i);
    // Closes the store before its directory is deleted.
    prefs->close();
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_PreferencesSetInteger)->Unit(benchmark::kMicrosecond);

void BM_PreferencesGetInteger(benchmark::State& state) {
    const std::string path = freshDatabase();
    Preferences* prefs = Preferences::getInstance();
    prefs->openAt(path);
    // Fills the store before timing starts, so the look-up of key250 has 499 other keys around it.
    for (int k = 0; k < 500; ++k)
        prefs->setIntegerForKey("key" + std::to_string(k), k);
    int sum = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(sum += prefs->getIntegerForKey("key250", 0));
    prefs->close();
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_PreferencesGetInteger);

} // namespace
