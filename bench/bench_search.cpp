// The finder's search alone, without widgets: from the starting position, and its worst case.
#include "puzzle.h"
#include "rules/wordsearch.h"

#include <benchmark/benchmark.h>

using components::TStringList;
using rules::FindCompletingPair;

namespace {

template <class Entries> TStringList ListOf(const Entries& entries, bool sorted)
{
    TStringList list;
    list.SetSorted(sorted);
    for (const std::string& entry : entries)
        list.Add(entry);
    return list;
}

TStringList SortedList(const std::vector<std::string>& entries)
{
    return ListOf(entries, true);
}

const TStringList Words = ListOf(testing::SolvedBoard, true);

void Search(benchmark::State& state, const TStringList& blocks, int lookups)
{
    const TStringList rows = ListOf(testing::StartingBoard, false);
    for (auto _ : state) {
        auto pair = FindCompletingPair(blocks, rows, Words);
        benchmark::DoNotOptimize(pair);
    }
    state.counters["lookups"] = lookups;
    state.counters["per_lookup"] = benchmark::Counter(double(lookups),
                                                      benchmark::Counter::kIsIterationInvariantRate
                                                          | benchmark::Counter::kInvert);
}

// The twelve blocks of the puzzle: the outer blocks YST and UND complete nothing (2 x 66
// lookups), then SNA meets YST, UND, SCO and ROT (4 x 6) before KEB completes row 4 (5).
void SearchFromTheStart(benchmark::State& state)
{
    Search(state, SortedList(testing::ShippedBlocks), 66 + 66 + 24 + 5);
}

// Twelve blocks, every row open, and no pair that completes a row: 12 x 11 x 6 lookups.
void SearchWorstCase(benchmark::State& state)
{
    Search(state,
           SortedList({ "AFT", "ARC", "BET", "DEM", "SCO", "SNA", "XAA", "XBB", "XCC", "XDD", "XEE",
                        "XFF" }),
           12 * 11 * 6);
}

} // namespace

BENCHMARK(SearchFromTheStart)->Unit(benchmark::kMicrosecond);
BENCHMARK(SearchWorstCase)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
