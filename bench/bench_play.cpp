// The cost of the player's moves on the real window: a board click, a block pick and a press
// of the finder, with the window hidden (no painting) and shown (the repaint that the move
// causes is processed inside the timed loop), and the finder's worst case with its box.
#include "gamewindow.h"
#include "messageboxes.h"

#include "components/messagebox.h"

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

// Counts paint events anywhere in the program, to show that the shown runs do repaint.
class PaintCounter : public QObject {
public:
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    long paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// A window set up as at the start, hidden or shown with everything painted once.
class Window {
public:
    explicit Window(bool shown)
        : painting(shown)
    {
        if (!shown)
            game.Form().hide();
        Settle();
    }

    testing::GameWindow game;
    const bool painting;

    // Lets the window paint what the last move changed (the shown case only).
    void Settle()
    {
        if (painting)
            QCoreApplication::processEvents();
    }

    int LineOf(const std::string& block)
    {
        const std::vector<std::string> blocks = game.BlockList();
        const auto at = std::find(blocks.begin(), blocks.end(), block);
        return game.Form().BlockListStart() + int(at - blocks.begin());
    }
};

void Report(benchmark::State& state, const PaintCounter& counter, long paintsBefore)
{
    state.counters["paints"] = benchmark::Counter(double(counter.paints - paintsBefore),
                                                  benchmark::Counter::kAvgIterations);
    state.SetLabel(state.range(0) ? "shown" : "hidden");
}

// One click on the left slot of row 0, which alternately places the picked AFT there and
// lifts it back, the lifted block becoming the pick again.
void BoardClick(benchmark::State& state)
{
    Window window(state.range(0) != 0);
    window.game.ClickMemoLine(window.LineOf("AFT"));
    window.game.ClickCell(0, 0);
    window.game.ClickCell(0, 0);
    if (window.game.Form().CurrentPick() != "AFT" || window.game.BoardRow(0) != "      LOW")
        state.SkipWithError("the clicks did not place and lift the block");
    window.Settle();
    PaintCounter counter;
    for (auto _ : state) {
        window.game.ClickCell(0, 0);
        window.Settle();
    }
    Report(state, counter, 0);
}

// One click on the line of a block, which picks it.
void BlockPick(benchmark::State& state)
{
    Window window(state.range(0) != 0);
    const int line = window.LineOf("HEN");
    window.game.ClickMemoLine(line);
    if (window.game.Form().CurrentPick() != "HEN")
        state.SkipWithError("the click did not pick the block");
    window.Settle();
    PaintCounter counter;
    // Alternate between two lines so that the highlight moves and is painted each time.
    const int other = window.LineOf("KEB");
    bool first = true;
    for (auto _ : state) {
        window.game.ClickMemoLine(first ? other : line);
        first = !first;
        window.Settle();
    }
    Report(state, counter, 0);
}

// One press of the finder from the starting position (it places SNAKEBITE). Putting the
// two blocks back between presses is not timed.
void FinderPressFromTheStart(benchmark::State& state)
{
    Window window(state.range(0) != 0);
    TForm1& form = window.game.Form();
    PaintCounter counter;
    long untimedPaints = 0;
    for (auto _ : state) {
        QTest::mouseClick(form.SearchBtn, Qt::LeftButton);
        window.Settle();

        state.PauseTiming();
        if (window.game.BoardRow(4) != "SNAKEBITE")
            state.SkipWithError("the press did not place SNAKEBITE");
        const long before = counter.paints;
        for (int col = 0; col < 6; ++col)
            form.StringGrid1->SetCells(col, 4, " ");
        form.ReturnBlock("KEB");
        form.ReturnBlock("SNA");
        window.Settle();
        untimedPaints += counter.paints - before;
        state.ResumeTiming();
    }
    Report(state, counter, untimedPaints);
}

// The finder's worst case: twelve blocks, every row open, no pair found (792 lookups), and
// "No word found" shown in its box and answered.
void FinderPressWorstCase(benchmark::State& state)
{
    Window window(state.range(0) != 0);
    std::vector<std::string> lines = window.game.Memo1Lines();
    lines.resize(std::size_t(window.game.Form().BlockListStart()));
    for (const char* block :
         { "AFT", "ARC", "BET", "DEM", "SCO", "SNA", "XAA", "XBB", "XCC", "XDD", "XEE", "XFF" })
        lines.push_back(block);
    window.game.SetMemo1(lines);
    window.Settle();
    testing::MessageBoxes boxes;
    PaintCounter counter;
    for (auto _ : state) {
        QTest::mouseClick(window.game.Form().SearchBtn, Qt::LeftButton);
        window.Settle();
    }
    if (boxes.Texts()
        != QStringList(qsizetype(state.iterations()), QStringLiteral("No word found")))
        state.SkipWithError("the press did not show \"No word found\" once each");
    Report(state, counter, 0);
}

// The share of the box in the worst case: the same box, shown and answered alone.
void MessageBoxAlone(benchmark::State& state)
{
    Window window(state.range(0) != 0);
    testing::MessageBoxes boxes;
    PaintCounter counter;
    for (auto _ : state) {
        components::ShowMessage("No word found");
        window.Settle();
    }
    Report(state, counter, 0);
}

BENCHMARK(BoardClick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BlockPick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(FinderPressFromTheStart)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(FinderPressWorstCase)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(MessageBoxAlone)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The offscreen platform warns at every box that it cannot pass size hints on: noise here.
void QuietSizeHints(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (!text.contains(QLatin1String("propagateSizeHints")))
        qt_message_output(type, context, text);
}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(QuietSizeHints);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
