// Data layer benchmarks: dealing a board's card records from the pool, the stored-string codecs, and
// parsing a table document.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "data/ObjectPoolManager.h"
#include "data/TableDocument.h"
#include "data/UtilsCollections.h"
#include "data/UtilsTableData.h"

namespace {

// Times four data-layer jobs, each preparing its input before the timed loop so that building text
// or reserving the board is not measured. The deal works on the shared object pool, whose records
// carry over from one iteration to the next; the other three read one fixed string again and
// again. Results pass through DoNotOptimize so that the compiler cannot drop the work.
struct BenchCard {
    int index = 0;
    std::string path;
    bool isOpen = false;
};

// The memory game's deal of a 4 x 5 board: all records back, twenty taken, shuffled.
void BM_DealTwentyCardRecords_goal2us(benchmark::State& state) {
    ObjectPoolManager& pool = ObjectPoolManager::inst();
    std::vector<std::shared_ptr<BenchCard>> board;
    board.reserve(20);
    for (auto _ : state) {
        // Records go back before any are taken; otherwise each iteration would ask the pool for
        // twenty more on top of those already out.
        pool.ReturnAllObjes<BenchCard>();
        board.clear();
        for (int i = 0; i < 20; ++i) {
            auto card = pool.GetFromPool<BenchCard>();
            // Integer division makes pairs: i = 0 and 1 give 1, i = 18 and 19 give 10.
            card->index = i / 2 + 1;
            board.push_back(std::move(card));
        }
        UtilsCollections::getRandomFromArray(board);
        benchmark::DoNotOptimize(board.data());
    }
}

void BM_ReadUnlockList200_goal20us(benchmark::State& state) {
    std::vector<int> unlocked(200);
    // 37 shares no factor with 1000, so the 200 values are all different but unsorted: i = 27
    // gives 999, i = 28 gives 36.
    for (int i = 0; i < 200; ++i) unlocked[i] = i * 37 % 1000;
    const std::string text = UtilsTableData::ListToString(unlocked);
    for (auto _ : state) benchmark::DoNotOptimize(UtilsTableData::GetIntListFromString(text));
}

void BM_ReadMap100_goal20us(benchmark::State& state) {
    std::string text;
    // The text runs "0,0|1,13|" up to "99,1287|", with a bar after the last pair too.
    for (int i = 0; i < 100; ++i) text += std::to_string(i) + "," + std::to_string(i * 13) + "|";
    for (auto _ : state) benchmark::DoNotOptimize(UtilsTableData::GetIntIntDatasFromString(text));
}

struct BenchRow {
    std::string key, cn, en, jpn;
    int id = 0;
    static const engine::RecordFields<BenchRow>& Fields() {
        // Built on the first call and shared by later ones. The table's "kor" text has no entry
        // here.
        static const auto fields = engine::RecordFields<BenchRow>()
                                       .Field("key", &BenchRow::key)
                                       .Field("cn", &BenchRow::cn)
                                       .Field("en", &BenchRow::en)
                                       .Field("jpn", &BenchRow::jpn)
                                       .Field("id", &BenchRow::id);
        return fields;
    }
};

// A localisation-sized table: 300 records of a few texts each.
void BM_ParseTable300Rows_goal2ms(benchmark::State& state) {
    std::string text = "{\"list\":[";
    for (int i = 0; i < 300; ++i) {
        if (i) text += ",";
        text +=
            "{\"id\":" + std::to_string(i) + ",\"key\":\"key" + std::to_string(i) +
            "\",\"cn\":\"开始游戏\",\"en\":\"Start the game\",\"jpn\":\"ゲームを始める\",\"kor\":\"시작\"}";
    }
    text += "]}";
    for (auto _ : state) {
        auto rows = TableDocument::Parse<BenchRow>(text, "bench");
        // A wrong row count marks the run as failed, so a parse that gave up early does not pass
        // for a fast one.
        if (rows.size() != 300) state.SkipWithError("table did not parse");
        benchmark::DoNotOptimize(rows.data());
    }
}

BENCHMARK(BM_DealTwentyCardRecords_goal2us)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadUnlockList200_goal20us)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadMap100_goal20us)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseTable300Rows_goal2ms)->Unit(benchmark::kMicrosecond);

}  // namespace
