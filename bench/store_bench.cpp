// Cost of one write-through SetInt on a file store: what a coin change or a merge
// board save costs the frame it happens in.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/base/log.h"
#include "engine/base/store.h"
#include "summary.h"

namespace {

void BM_StoreSetIntWriteThrough(benchmark::State& state) {
    engine::Log::SetEcho(false);
    // mkdtemp replaces the six X characters in place, so this must be a writable string;
    // afterwards it holds the real folder name.
    std::string folder =
        (std::filesystem::temp_directory_path() / "sm-store-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    {
        // The inner block closes the store before its folder is deleted below.
        auto store = engine::KeyValueStore::OpenFile(std::filesystem::path(folder) /
                                                     std::string(engine::KeyValueStore::FileName));
        int value = 0;
        const auto start = std::chrono::steady_clock::now();
        // Every write carries a new value, so none repeats what is already stored.
        for (auto _ : state) store->SetInt("coins", ++value);
        const std::chrono::duration<double, std::micro> elapsed =
            std::chrono::steady_clock::now() - start;
        // value was raised before each write, so it equals the last number written.
        if (store->GetInt("coins") != value) state.SkipWithError("the last write was lost");

        char figure[64];
        std::snprintf(figure, sizeof figure, "%.2f",
                      elapsed.count() / static_cast<double>(state.iterations()));
        bench::Summary(std::string("store-bench us_per_write=") + figure);
    }
    // With an error code, remove_all reports a failed clean-up through it instead of throwing, and
    // the measured figure stands.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_StoreSetIntWriteThrough)->Unit(benchmark::kMicrosecond);

}  // namespace
