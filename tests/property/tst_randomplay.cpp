// Random play over the real window keeps the puzzle whole: whatever the player clicks, drags,
// turns or presses (typing aside), whatever a paste brings that holds no text, no block is lost
// or doubled, the results panel tells the truth, the endings and the instructions stay, and the
// finder still solves the board.
//
// Each seed plays several games of random length, each in a fresh window, and ends each game
// with presses of the finder. A failure names its seed and the events that led up to it;
// QUILLABY_SEEDS=<seed> replays it, QUILLABY_EVENTS=<n> plays longer or shorter games.
#include "gamewindow.h"
#include "invariants.h"
#include "messageboxes.h"
#include "player.h"

#include <QTest>

using property::EventKind;

namespace {

const QString Congratulation = QStringLiteral("Congratulations!\nYou solved it!");
const QString SolutionFound = QStringLiteral("Solution found!");

// The boxes shown by one event: only the two congratulations, each for a solved board and
// each from its own handler.
std::string CheckBoxes(testing::GameWindow& game, const testing::MessageBoxes& boxes,
                       std::size_t before, EventKind kind)
{
    for (std::size_t i = before; i < boxes.Shown().size(); ++i) {
        const testing::ShownBox& box = boxes.Shown()[i];
        const QString expected = kind == EventKind::Finder ? SolutionFound : Congratulation;
        if (box.text != expected || box.icon != QMessageBox::NoIcon)
            return "the box \"" + box.text.toStdString() + "\" was shown";
        if (!testing::Solved(game))
            return "the box \"" + box.text.toStdString() + "\" was shown for an unsolved board";
    }
    if (kind == EventKind::Finder && testing::Solved(game)
        && !boxes.Texts().mid(static_cast<qsizetype>(before)).contains(SolutionFound))
        return "a press that left the board solved did not say so";
    return {};
}

} // namespace

class TestRandomPlay : public QObject {
    Q_OBJECT

private slots:
    void keepsThePuzzleWhole_data();
    void keepsThePuzzleWhole();
};

void TestRandomPlay::keepsThePuzzleWhole_data()
{
    property::AddSeedRows({ 1, 2, 3, 20111017, 4242 });
}

void TestRandomPlay::keepsThePuzzleWhole()
{
    // Games of every length, from one event to several hundred.
    property::PlaySeed(4000, 1, 500, true, [](property::Game& run, int length) {
        testing::MessageBoxes& boxes = run.boxes;
        testing::GameWindow& game = run.window;
        property::Player& player = run.player;
        const std::vector<std::string> startLines = game.Memo1Lines();
        const int blockListStart = game.Form().BlockListStart();
        const std::vector<std::string> instructions(startLines.begin(),
                                                    startLines.begin() + blockListStart);

        const auto fail = [&](const std::string& problem) { return run.Failure(problem); };
        const auto check = [&](std::size_t boxesBefore, EventKind kind,
                               const std::string& pickBefore) {
            std::string problem = testing::CheckBlocksWhole(game);
            if (problem.empty())
                problem = testing::CheckCellsAndEndings(game);
            if (problem.empty())
                problem = testing::CheckResultsPanel(game);
            if (problem.empty()) {
                const std::vector<std::string> lines = game.Memo1Lines();
                if (game.Form().BlockListStart() != blockListStart
                    || !std::equal(instructions.begin(), instructions.end(), lines.begin(),
                                   lines.begin() + blockListStart))
                    problem = "the instructions above the separator changed";
            }
            if (problem.empty())
                problem = CheckBoxes(game, boxes, boxesBefore, kind);
            if (problem.empty()
                && (kind == EventKind::Memo1Click || kind == EventKind::Memo1DoubleClick))
                problem = property::CheckMemo1Pick(game, pickBefore, kind, player.FirstClickLine());
            return problem;
        };

        for (int i = 0; i < length; ++i) {
            const std::size_t boxesBefore = boxes.Shown().size();
            const std::string pickBefore = game.Form().CurrentPick();
            const EventKind kind = player.Play();
            const std::string problem = check(boxesBefore, kind, pickBefore);
            if (!problem.empty())
                QFAIL(fail(problem).c_str());
        }

        // From whatever state the game reached, six presses at most solve the board.
        int presses = 0;
        boxes.Clear();
        while (!boxes.Texts().contains(SolutionFound) && presses < 6) {
            const std::string pickBefore = game.Form().CurrentPick();
            player.PressFinder();
            ++presses;
            const std::string problem = check(0, EventKind::Finder, pickBefore);
            if (!problem.empty())
                QFAIL(fail(problem).c_str());
        }
        if (!testing::Solved(game) || !boxes.Texts().contains(SolutionFound))
            QFAIL(fail("six presses of the finder did not solve the board").c_str());
    });
}

QTEST_MAIN(TestRandomPlay)
#include "tst_randomplay.moc"
