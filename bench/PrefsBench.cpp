// What a save costs the frame it runs in: since a change is written a quarter of a second after it
// settles, a toggle's save runs on the main thread (write, fsync, rename, fsync of the folder). Its goal
// is well inside one 60 Hz frame; were it not, the save would move off the frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"

static void BM_PrefsSaveAfterAChange_goal5ms(benchmark::State& state) {
    engine::Log::SetEcho(false);
    auto dir = std::filesystem::temp_directory_path() / ("tinsu-prefs-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::Prefs prefs;
    prefs.Load(dir / "prefs.json");
    for (int i = 0; i < 20; ++i)
        prefs.SetString("Tinsu_key" + std::to_string(i), "a stored text of some length");
    int n = 0;
    for (auto _ : state) {
        prefs.SetInt("Tinsu_IsOpenSe", ++n & 1);
        benchmark::DoNotOptimize(prefs.Save());
    }
    std::filesystem::remove_all(dir);
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_PrefsSaveAfterAChange_goal5ms)->Unit(benchmark::kMillisecond);
