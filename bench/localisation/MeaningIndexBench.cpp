// The English meaning index: what its first look-up costs (reading the asset and indexing its lines, the work
// that a meaning card's first opening waits for), one look-up after that, one romanisation, and the bytes the
// index and its licence add to the shipped assets (counters "asset_bytes" and "asset_MB"). The aims: a first
// look-up under 5 ms and an index under 10 MB.
#include "localisation/MeaningIndex.h"
#include "localisation/Romaniser.h"

#include "engine/storage/FileUtils.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void useShippedAssets() { engine::FileUtils::getInstance()->setAssetRoot(LEXAVO_ASSET_DIR); }

double assetBytes() {
    const std::filesystem::path dir = std::filesystem::path(LEXAVO_ASSET_DIR) / "Meanings";
    double bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.is_regular_file()) bytes += static_cast<double>(entry.file_size());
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
}
BENCHMARK(BM_MeaningIndexFirstLookUp)->Unit(benchmark::kMillisecond);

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
