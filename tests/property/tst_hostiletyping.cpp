// Hostile typing does no harm: the player types, pastes and deletes at random in both memos
// (letters of both cases, digits, accented letters, characters beyond Latin-1, emoji, very
// long lines, line breaks, whole lines, the results lines, everything) and plays between the
// edits. Blocks are no longer twelve then, but the board keeps one character a cell and its
// endings, the results the program writes are a recount of the board and go only where the
// panel still has its lines, a click on a block-list line picks its first three characters,
// a row that spells its word stays through a press of the finder, and whatever a handler
// cannot do ends in an error box, after which play goes on.
//
// QUILLABY_SEEDS=<seed> replays a failing seed, QUILLABY_EVENTS=<n> plays longer.
#include "gamewindow.h"
#include "invariants.h"
#include "messageboxes.h"
#include "player.h"
#include "printing.h"

#include <QTest>
#include <cctype>

using property::EventKind;

namespace {

bool SpellsItsWord(const std::string& row, const std::string& word)
{
    return row.size() == word.size()
        && std::equal(row.begin(), row.end(), word.begin(), [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) == b;
           });
}

// What a play event (not an edit) may do to the results panel: rewrite lines 2 to 4, and only
// those it finds, with a recount of the board; it never adds or removes a line.
std::string CheckPanelWrites(testing::GameWindow& game, const std::vector<std::string>& before)
{
    const std::vector<std::string> after = game.Memo2Lines();
    if (after.size() != before.size())
        return "play changed the results panel from " + std::to_string(before.size()) + " to "
            + std::to_string(after.size()) + " lines";
    const std::vector<std::string> results = testing::RecountedResults(game);
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i] == before[i])
            continue;
        if (i < 2 || i > 4)
            return "play rewrote line " + std::to_string(i) + " of the results panel";
        if (after[i] != results[i - 2])
            return "results line " + std::to_string(i) + " reads " + testing::Quoted(after[i]);
    }
    return {};
}

} // namespace

class TestHostileTyping : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void doesNoHarm_data();
    void doesNoHarm();
    void finderKeepsRowsWholeWhenCollationSkipsTypedCharacters();
};

void TestHostileTyping::initTestCase()
{
    // A locale whose collation passes over soft hyphens and reads "ß" as "ss", so that typed
    // text meets the word list's lookups at their most forgiving.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void TestHostileTyping::doesNoHarm_data()
{
    property::AddSeedRows({ 7, 8, 9, 1962, 65535 });
}

void TestHostileTyping::doesNoHarm()
{
    QFETCH(quint32, seed);
    int errorBoxes = 0;
    // Ctrl+Z and Ctrl+Y undo and redo the player's typing, so here they count as edits.
    property::PlaySeed(3000, 50, 600, false, [&](property::Game& run, int length) {
        std::mt19937& random = run.random;
        testing::MessageBoxes& boxes = run.boxes;
        testing::GameWindow& game = run.window;
        property::Player& player = run.player;
        const int blockListStart = game.Form().BlockListStart();

        const auto fail = [&](const std::string& problem) { return run.Failure(problem); };

        for (int i = 0; i < length;) {
            // A burst of edits, then a burst of play.
            const int edits = std::uniform_int_distribution<int>(1, 6)(random);
            for (int k = 0; k < edits && i < length; ++k, ++i) {
                const std::size_t boxesBefore = boxes.Shown().size();
                player.Edit();
                std::string problem = testing::CheckCellsAndEndings(game);
                if (problem.empty() && boxes.Shown().size() != boxesBefore)
                    problem = "an edit showed the box \"" + boxes.Shown().back().text.toStdString()
                        + "\"";
                if (!problem.empty())
                    QFAIL(fail(problem).c_str());
            }
            const int moves = std::uniform_int_distribution<int>(1, 25)(random);
            for (int k = 0; k < moves && i < length; ++k, ++i) {
                const std::size_t boxesBefore = boxes.Shown().size();
                const std::string pickBefore = game.Form().CurrentPick();
                const std::vector<std::string> panelBefore = game.Memo2Lines();
                const testing::BoardText boardBefore = game.Board();
                const EventKind kind = player.Play();

                std::string problem = testing::CheckCellsAndEndings(game);
                if (problem.empty() && game.Form().CurrentPick().size() != 3)
                    problem = "the pick is " + testing::Quoted(game.Form().CurrentPick());
                if (problem.empty() && game.Form().BlockListStart() != blockListStart)
                    problem = "the block list moved to line "
                        + std::to_string(game.Form().BlockListStart());
                if (problem.empty())
                    problem = CheckPanelWrites(game, panelBefore);
                if (problem.empty()
                    && (kind == EventKind::Memo1Click || kind == EventKind::Memo1DoubleClick))
                    problem
                        = property::CheckMemo1Pick(game, pickBefore, kind, player.FirstClickLine());
                if (problem.empty() && kind == EventKind::Finder) {
                    // Every press ends with a scoring, and never clears a row that spells
                    // its word, whatever the letter case it was placed in.
                    problem = testing::CheckResultLinesPresent(game);
                    for (std::size_t row = 0; row < boardBefore.size() && problem.empty(); ++row) {
                        if (SpellsItsWord(boardBefore[row], testing::SolvedBoard[row])
                            && game.Board()[row] != boardBefore[row])
                            problem = "the finder changed row " + std::to_string(row)
                                + ", which spelled its word";
                    }
                }
                for (std::size_t b = boxesBefore; b < boxes.Shown().size() && problem.empty();
                     ++b) {
                    const testing::ShownBox& box = boxes.Shown()[b];
                    if (box.icon == QMessageBox::Critical) {
                        ++errorBoxes;
                        qInfo("seed %u, event %d: error box \"%s\"", seed, player.Played(),
                              qPrintable(box.text));
                    } else if (box.icon != QMessageBox::NoIcon) {
                        problem = "a box with an unexpected icon said \"" + box.text.toStdString()
                            + "\"";
                    }
                }
                if (!problem.empty())
                    QFAIL(fail(problem).c_str());
            }
        }
    });
    if (errorBoxes > 0)
        qInfo("seed %u: %d error boxes, each followed by more play", seed, errorBoxes);
}

void TestHostileTyping::finderKeepsRowsWholeWhenCollationSkipsTypedCharacters()
{
    // "AF", a soft hyphen, "T" and then "ERG" read as "AFTERGLOW" to the collation, but make
    // ten characters: more than a row has cells. The finder must not write them over the row's
    // ending; with no other pair left it finds no word.
    testing::MessageBoxes boxes;
    testing::GameWindow game;
    game.SetBoard(testing::WithRow(testing::SolvedBoard, 0, testing::StartingBoard[0]));
    std::vector<std::string> lines = game.Memo1Lines();
    lines.resize(static_cast<std::size_t>(game.Form().BlockListStart()));
    lines.insert(lines.end(), { "AFT", "ERG" });
    game.SetMemo1(lines);
    // The click picks "AFT" and selects it; the caret goes between "F" and "T" by keys.
    game.ClickMemoLine(game.Form().BlockListStart(), 2);
    game.PressKey(Qt::Key_End);
    game.PressKey(Qt::Key_Left);
    QTest::sendKeyEvent(QTest::Click, game.Form().Memo1, Qt::Key_unknown, QStringLiteral("\u00AD"),
                        Qt::NoModifier);
    QCOMPARE(game.BlockList(),
             (std::vector<std::string> { "AF\xAD"
                                         "T",
                                         "ERG" }));

    QTest::mouseClick(game.Form().SearchBtn, Qt::LeftButton);

    QCOMPARE(testing::CheckCellsAndEndings(game), std::string());
    QCOMPARE(game.BoardRow(0), testing::StartingBoard[0]);
    QCOMPARE(boxes.Texts(), QStringList { QStringLiteral("No word found") });
}

QTEST_MAIN(TestHostileTyping)
#include "tst_hostiletyping.moc"
