// The finder's search alone, without widgets: from the starting position, and its worst case.
#include "rules/wordsearch.h"

#include <benchmark/benchmark.h>
#include <initializer_list>

using components::TStringList;
using rules::FindCompletingPair;

namespace {

TStringList SortedList(std::initializer_list<const char*> entries)
{
    TStringList list;
    list.SetSorted(true);
    for (const char* entry : entries)
        list.Add(entry);
    return list;
}

TStringList EmptyRows()
{
    TStringList rows;
    for (const char* row :
         { "      LOW", "      REL", "      IFY", "      EMY", "      ITE", "      HAL" })
        rows.Add(row);
    return rows;
}

const TStringList Words
    = SortedList({ "AFTERGLOW", "SCOUNDREL", "DEMYSTIFY", "ARCHENEMY", "SNAKEBITE", "BETROTHAL" });

void Search(benchmark::State& state, const TStringList& blocks, int lookups)
{
    const TStringList rows = EmptyRows();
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
    Search(state,
           SortedList({ "AFT", "ARC", "BET", "DEM", "ERG", "HEN", "KEB", "ROT", "SCO", "SNA", "UND",
                        "YST" }),
           66 + 66 + 24 + 5);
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
