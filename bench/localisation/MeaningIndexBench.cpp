// The meaning indexes: what a first look-up costs (reading the asset and indexing its lines, the work that a
// meaning card's first opening waits for), one look-up after that, one romanisation, and the bytes the indexes
// and their licences add to the shipped assets (counters "asset_bytes" and "asset_MB" for all of Meanings/,
// "english_bytes", "hindi_bytes", "licence_bytes"). The aims: a first look-up under 5 ms and under 10 MB in all.
#include "localisation/MeaningIndex.h"
#include "localisation/Romaniser.h"

#include "engine/storage/FileUtils.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void useShippedAssets() { engine::FileUtils::getInstance()->setAssetRoot(LEXAVO_ASSET_DIR); }

// The bytes of the files in Meanings/ whose names start with `prefix` (all of them for an empty one).
double assetBytes(const std::string& prefix = "") {
    const std::filesystem::path dir = std::filesystem::path(LEXAVO_ASSET_DIR) / "Meanings";
    double bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().filename().string().rfind(prefix, 0) == 0)
            bytes += static_cast<double>(entry.file_size());
    return bytes;
}

void BM_MeaningIndexFirstLookUp(benchmark::State& state) {
    useShippedAssets();
    MeaningIndex* index = MeaningIndex::getInstance();
    for (auto _ : state) {
        index->unload();
        benchmark::DoNotOptimize(index->findMeaning("ENGLISH", "WATER"));
    }
    state.counters["asset_bytes"] = assetBytes();
    state.counters["asset_MB"] = assetBytes() / (1024.0 * 1024.0);
    state.counters["english_bytes"] = assetBytes("English_");
    state.counters["hindi_bytes"] = assetBytes("Hindi_");
    state.counters["licence_bytes"] = assetBytes("LICENSE-");
}
BENCHMARK(BM_MeaningIndexFirstLookUp)->Unit(benchmark::kMillisecond);

void BM_HindiGlossFirstLookUp(benchmark::State& state) {
    useShippedAssets();
    MeaningIndex* index = MeaningIndex::getInstance();
    for (auto _ : state) {
        index->unload();
        benchmark::DoNotOptimize(index->findMeaning("HINDI", "काम"));
    }
}
BENCHMARK(BM_HindiGlossFirstLookUp)->Unit(benchmark::kMicrosecond);

void BM_MeaningIndexLookUp(benchmark::State& state) {
    useShippedAssets();
    MeaningIndex* index = MeaningIndex::getInstance();
    index->findMeaning("ENGLISH", "CAT");
    for (auto _ : state) benchmark::DoNotOptimize(index->findMeaning("ENGLISH", "WALKED"));
}
BENCHMARK(BM_MeaningIndexLookUp)->Unit(benchmark::kMicrosecond);

void BM_RomaniseTamilWord(benchmark::State& state) {
    Romaniser* romaniser = Romaniser::getInstance();
    for (auto _ : state) benchmark::DoNotOptimize(romaniser->romanise("TAMIL", "பு,த்,த,க,ம்"));
}
BENCHMARK(BM_RomaniseTamilWord)->Unit(benchmark::kMicrosecond);

} // namespace
