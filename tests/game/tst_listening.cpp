// Tests of the keys for play by ear: F1 says the keys, F2 and Shift+F2 where the game stands,
// from any control, and change nothing; the digits on the board move its current cell to a row's
// ending.
#include "components/desktop/announcement.h"
#include "components/desktop/screenreaderkeys.h"
#include "gamewindow.h"
#include "holdingapplication.h"
#include "messageboxes.h"
#include "printing.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QScopeGuard>
#include <QTest>
#include <QWindow>
#include <functional>

using testing::GameWindow;

namespace {

// A step of play made before the key: a click on a line of Memo1 (col < 0) or on a board cell.
struct Step {
    int col;
    int line; // the Memo1 line, or the board row
};
using Steps = std::vector<Step>;

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

void Play(GameWindow& window, const Steps& steps)
{
    for (const Step& step : steps) {
        if (step.col < 0)
            window.ClickMemoLine(step.line);
        else
            window.ClickCell(step.col, step.line);
    }
}

// A key as the window system gives it: to the window, which passes it to the focused control.
void PressOnWindow(GameWindow& window, Key key)
{
    QTest::keyClick(window.Form().windowHandle(), key.key, key.modifiers);
}

QWidget* ControlNamed(TForm1& form, const QString& name)
{
    return form.findChild<QWidget*>(name);
}

// All that the keys must leave as they were.
struct Seen {
    testing::BoardText board;
    std::vector<std::string> memo1;
    std::vector<std::string> results;
    std::string pick;
    int caretPosition;
    int caretAnchor;
    int memo2Caret;
    QString focus;
    int col;
    int row;

    bool operator==(const Seen&) const = default;
};

Seen SeenIn(GameWindow& window)
{
    TForm1& form = window.Form();
    const QWidget* focus = form.focusWidget();
    return { window.Board(),
             window.Memo1Lines(),
             window.Memo2Lines(),
             form.CurrentPick(),
             form.Memo1->textCursor().position(),
             form.Memo1->textCursor().anchor(),
             form.Memo2->textCursor().position(),
             focus ? focus->objectName() : QString(),
             form.StringGrid1->Col(),
             form.StringGrid1->Row() };
}

char* toString(const Seen& seen)
{
    QString text = QStringLiteral("pick '%1', Memo1 caret %2 anchor %3, Memo2 caret %4, "
                                  "focus %5, current cell %6,%7, board")
                       .arg(QString::fromStdString(seen.pick))
                       .arg(seen.caretPosition)
                       .arg(seen.caretAnchor)
                       .arg(seen.memo2Caret)
                       .arg(seen.focus)
                       .arg(seen.col)
                       .arg(seen.row);
    for (const std::string& row : seen.board)
        text += QStringLiteral(" '%1'").arg(QString::fromStdString(row));
    text += QStringLiteral(", results");
    for (const std::string& line : seen.results)
        text += QStringLiteral(" '%1'").arg(QString::fromStdString(line));
    text += QStringLiteral(", Memo1");
    for (const std::string& line : seen.memo1)
        text += QStringLiteral(" '%1'").arg(QString::fromStdString(line));
    return qstrdup(text.toUtf8().constData());
}

std::string Joined(const std::vector<std::string>& lines)
{
    return lines.at(0) + ", " + lines.at(1) + ", " + lines.at(2) + ".";
}

// Records what the program says while it lives.
class Heard {
public:
    Heard()
    {
        components::SetAnnouncementObserver(
            [this](const std::string& text) { said.push_back(text); });
    }
    ~Heard() { components::SetAnnouncementObserver({}); }
    Heard(const Heard&) = delete;
    Heard& operator=(const Heard&) = delete;

    std::vector<std::string> said;
};

// A screen reader that answers every key alike, from the event loop, as the real one does.
class AnsweringListeners final : public components::TKeyListeners {
public:
    explicit AnsweringListeners(bool takesEvery)
        : takes(takesEvery)
    {
    }

    bool Listening() override { return true; }
    void Ask(const QKeyEvent& /*key*/, std::function<void(bool)> answer) override
    {
        QMetaObject::invokeMethod(
            qApp, [answer = std::move(answer), taken = takes] { answer(taken); },
            Qt::QueuedConnection);
    }

private:
    bool takes;
};

// A step of play, or the state before one, by the player's real input.
using Act = std::function<void(GameWindow&)>;

void FocusOn(QWidget* control)
{
    control->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), control);
}

Act ClickLine(const std::string& block)
{
    return [block](GameWindow& window) { window.ClickMemoLine(testing::BlockLine(block)); };
}

// A click on a line counted from the block list's start, as it stands now.
Act ClickListed(int index)
{
    return [index](GameWindow& window) { window.ClickMemoLine(testing::BlockListStart + index); };
}

Act ClickCell(int col, int row)
{
    return [col, row](GameWindow& window) { window.ClickCell(col, row); };
}

// Keys pressed on the board, focused first.
Act BoardKeys(std::vector<Qt::Key> keys)
{
    return [keys](GameWindow& window) {
        FocusOn(window.Form().StringGrid1);
        for (const Qt::Key key : keys)
            window.PressKey(key);
    };
}

Act Finder(int presses = 1)
{
    return [presses](GameWindow& window) {
        for (int i = 0; i < presses; ++i)
            QTest::mouseClick(window.Form().SearchBtn, Qt::LeftButton);
    };
}

using Acts = std::vector<Act>;

// The region of a widget painted since it was built or last cleared.
class Painted final : public QObject {
public:
    explicit Painted(QWidget& watched) { watched.installEventFilter(this); }
    QRegion region;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

QAccessibleInterface* AccessibleCell(components::TStringGrid& grid, int col, int row)
{
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(&grid);
    return board->tableInterface()->cellAt(row, col);
}

QString CellName(components::TStringGrid& grid, int col, int row)
{
    return AccessibleCell(grid, col, row)->text(QAccessible::Name);
}

void PlayActs(GameWindow& window, const Acts& acts)
{
    for (const Act& act : acts)
        act(window);
}

} // namespace

Q_DECLARE_METATYPE(Acts)
Q_DECLARE_METATYPE(Steps)
Q_DECLARE_METATYPE(Key)

class TestListening : public QObject {
    Q_OBJECT

private slots:
    void init() { window = std::make_unique<GameWindow>(); }
    void cleanup() { window.reset(); }

    void sayKeys_data()
    {
        QTest::addColumn<Steps>("before");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<Key>("key");
        QTest::addColumn<std::string>("said");

        const Key f2 { Qt::Key_F2, Qt::NoModifier };
        const Key shiftF2 { Qt::Key_F2, Qt::ShiftModifier };
        const std::string layout = Joined(testing::LayoutResultLines);
        const std::string emptyEndings = "row 1: empty, empty, LOW. row 2: empty, empty, REL. "
                                         "row 3: empty, empty, IFY. row 4: empty, empty, EMY. "
                                         "row 5: empty, empty, ITE. row 6: empty, empty, HAL.";

        const Key f1 { Qt::Key_F1, Qt::NoModifier };
        const std::string keys = "Ctrl+Enter picks the block on the caret's line. On the board, "
                                 "Space or Enter places the pick at the current cell, or lifts "
                                 "the block there, and a digit from 1 to 6 goes to that row's "
                                 "ending. Anywhere, F1 says these keys again, F2 says where the "
                                 "game stands and Shift+F2 reads the board.";
        QTest::newRow("F1 in the block list, as set up")
            << Steps {} << QStringLiteral("Memo1") << f1 << keys;
        QTest::newRow("F1 on the board, a block picked")
            << Steps { { -1, 15 } } << QStringLiteral("StringGrid1") << f1 << keys;
        QTest::newRow("F2 on the button, as set up")
            << Steps {} << QStringLiteral("SearchBtn") << f2
            << layout + " Nothing picked. Current cell: row 1, column 1, empty.";
        QTest::newRow("F2 in the block list, a block picked")
            << Steps { { -1, 15 } } << QStringLiteral("Memo1") << f2
            << layout + " Picked: AFT. Current cell: row 1, column 1, empty.";
        QTest::newRow("F2 on the board, at an ending")
            << Steps { { 6, 1 } } << QStringLiteral("StringGrid1") << f2
            << Joined(testing::ResultLines(0, 0, 6))
                + " Nothing picked. Current cell: row 2, column 7, R.";
        QTest::newRow("F2 in the results, after a placing")
            << Steps { { -1, 15 }, { 1, 0 }, { -1, 18 } } << QStringLiteral("Memo2") << f2
            << Joined(testing::ResultLines(0, 0, 6))
                + " Picked: ERG. Current cell: row 1, column 2, F.";
        QTest::newRow("Shift+F2 on the board, as set up")
            << Steps {} << QStringLiteral("StringGrid1") << shiftF2 << emptyEndings;
        QTest::newRow("Shift+F2 in the block list, two slots filled")
            << Steps { { -1, 15 }, { 0, 0 }, { -1, 16 }, { 5, 4 } } << QStringLiteral("Memo1")
            << shiftF2
            << std::string(
                   "row 1: AFT, empty, LOW. row 2: empty, empty, REL. row 3: empty, empty, IFY. "
                   "row 4: empty, empty, EMY. row 5: empty, BET, ITE. row 6: empty, empty, HAL.");
        QTest::newRow("Shift+F2 on the button")
            << Steps {} << QStringLiteral("SearchBtn") << shiftF2 << emptyEndings;
        QTest::newRow("Shift+F2 in the results")
            << Steps {} << QStringLiteral("Memo2") << shiftF2 << emptyEndings;
    }

    // What F1, F2 and Shift+F2 say, once, wherever the focus is, and that they change nothing.
    void sayKeys()
    {
        QFETCH(Steps, before);
        QFETCH(QString, focus);
        QFETCH(Key, key);
        QFETCH(std::string, said);

        Play(*window, before);
        QWidget* control = ControlNamed(window->Form(), focus);
        QVERIFY(control);
        control->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), control);
        const Seen seen = SeenIn(*window);

        const Heard heard;
        PressOnWindow(*window, key);
        QCOMPARE(heard.said, std::vector<std::string> { said });
        QCOMPARE(SeenIn(*window), seen);
    }

    void heldByTheScreenReader_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<Key>("key");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<int>("sayings");
        QTest::addColumn<QPoint>("lands");

        const QPoint stays(0, 0);
        QTest::newRow("F2 let through")
            << QStringLiteral("Memo1") << Key { Qt::Key_F2, {} } << false << 1 << stays;
        QTest::newRow("F2 taken") << QStringLiteral("Memo1") << Key { Qt::Key_F2, {} } << true << 0
                                  << stays;
        QTest::newRow("F1 let through")
            << QStringLiteral("StringGrid1") << Key { Qt::Key_F1, {} } << false << 1 << stays;
        QTest::newRow("Shift+F2 let through")
            << QStringLiteral("StringGrid1") << Key { Qt::Key_F2, Qt::ShiftModifier } << false << 1
            << stays;
        QTest::newRow("2 let through")
            << QStringLiteral("StringGrid1") << Key { Qt::Key_2, {} } << false << 0 << QPoint(8, 1);
        QTest::newRow("keypad 4 taken")
            << QStringLiteral("StringGrid1") << Key { Qt::Key_4, Qt::KeypadModifier } << true << 0
            << stays;
    }

    // The keys come as the screen reader lets them: held until it answers, never when it
    // takes them.
    void heldByTheScreenReader()
    {
        QFETCH(QString, focus);
        QFETCH(Key, key);
        QFETCH(bool, taken);
        QFETCH(int, sayings);
        QFETCH(QPoint, lands);

        components::TScreenReaderKeys keys(std::make_unique<AnsweringListeners>(taken));
        testing::Holding()->keys = &keys;
        const auto unhold = qScopeGuard([] { testing::Holding()->keys = nullptr; });
        QWidget* control = ControlNamed(window->Form(), focus);
        QVERIFY(control);
        control->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), control);

        const Heard heard;
        PressOnWindow(*window, key);
        QTRY_COMPARE(keys.HeldCount(), std::size_t(0));
        QCOMPARE(static_cast<int>(heard.said.size()), sayings);
        QCOMPARE(QPoint(window->Form().StringGrid1->Col(), window->Form().StringGrid1->Row()),
                 lands);
    }

    void digits_data()
    {
        QTest::addColumn<Steps>("before");
        QTest::addColumn<Key>("key");
        QTest::addColumn<QPoint>("lands"); // the current cell after the key

        const Key three { Qt::Key_3, Qt::NoModifier };
        QTest::newRow("1 from the first cell") << Steps {} << Key { Qt::Key_1, {} } << QPoint(8, 0);
        QTest::newRow("3 after a pick") << Steps { { 2, 5 }, { -1, 15 } } << three << QPoint(8, 2);
        QTest::newRow("6 from the middle slot")
            << Steps { { 4, 1 } } << Key { Qt::Key_6, {} } << QPoint(8, 5);
        QTest::newRow("keypad 4") << Steps {} << Key { Qt::Key_4, Qt::KeypadModifier }
                                  << QPoint(8, 3);
        QTest::newRow("5 on its own ending")
            << Steps { { 8, 4 } } << Key { Qt::Key_5, {} } << QPoint(8, 4);
        QTest::newRow("2 on its row's other ending cell")
            << Steps { { 6, 1 } } << Key { Qt::Key_2, {} } << QPoint(8, 1);
    }

    // A digit moves the current cell as an arrow does, which acts as a click on the cell it
    // lands on: the same as that click made in a window played alike.
    void digits()
    {
        QFETCH(Steps, before);
        QFETCH(Key, key);
        QFETCH(QPoint, lands);

        GameWindow clicked;
        for (GameWindow* each : { window.get(), &clicked })
            Play(*each, before);
        const bool moves
            = lands != QPoint(window->Form().StringGrid1->Col(), window->Form().StringGrid1->Row());
        if (moves)
            clicked.ClickCell(lands.x(), lands.y());

        // The other window, shown last, is the active one: the key goes to this window's
        // focused control all the same.
        window->Form().StringGrid1->setFocus(Qt::TabFocusReason);
        QCOMPARE(window->Form().focusWidget(), window->Form().StringGrid1);
        const Seen seen = SeenIn(*window);
        PressOnWindow(*window, key);
        Seen after = SeenIn(*window);
        QCOMPARE(QPoint(after.col, after.row), lands);
        Seen expected = SeenIn(clicked);
        expected.focus = after.focus; // the click took the focus in the other window
        QCOMPARE(after, expected);
        if (!moves)
            QCOMPARE(after, seen);
    }

    void digitsElsewhere_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<Key>("key");
        QTest::addColumn<QString>("typed"); // into the focused memo at its caret

        QTest::newRow("3 in the block list")
            << QStringLiteral("Memo1") << Key { Qt::Key_3, {} } << QStringLiteral("3");
        QTest::newRow("keypad 6 in the block list")
            << QStringLiteral("Memo1") << Key { Qt::Key_6, Qt::KeypadModifier }
            << QStringLiteral("6");
        QTest::newRow("4 in the results")
            << QStringLiteral("Memo2") << Key { Qt::Key_4, {} } << QStringLiteral("4");
        QTest::newRow("7 on the board, past its rows")
            << QStringLiteral("StringGrid1") << Key { Qt::Key_7, {} } << QString();
        QTest::newRow("0 on the board")
            << QStringLiteral("StringGrid1") << Key { Qt::Key_0, {} } << QString();
        QTest::newRow("Ctrl+2 on the board")
            << QStringLiteral("StringGrid1") << Key { Qt::Key_2, Qt::ControlModifier } << QString();
        QTest::newRow("5 on the button")
            << QStringLiteral("SearchBtn") << Key { Qt::Key_5, {} } << QString();
    }

    // A digit that is not the board's own types where it types, and moves no cell.
    void digitsElsewhere()
    {
        QFETCH(QString, focus);
        QFETCH(Key, key);
        QFETCH(QString, typed);

        window->ClickCell(4, 2);
        QWidget* control = ControlNamed(window->Form(), focus);
        QVERIFY(control);
        control->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), control);
        auto* memo = qobject_cast<components::TMemo*>(control);
        const QString text = memo ? memo->toPlainText() : QString();
        const int caret = memo ? memo->textCursor().position() : 0;
        const Seen seen = SeenIn(*window);

        PressOnWindow(*window, key);
        Seen after = SeenIn(*window);
        if (memo)
            QCOMPARE(memo->toPlainText(), QString(text).insert(caret, typed));
        // What the memo typed aside, nothing changed.
        const int moved = static_cast<int>(typed.size());
        if (memo == window->Form().Memo1) {
            after.memo1 = seen.memo1;
            after.caretPosition -= moved;
            after.caretAnchor -= moved;
        } else if (memo == window->Form().Memo2) {
            after.results = seen.results;
            after.memo2Caret -= moved;
        }
        QCOMPARE(after, seen);
    }

    void saidAfterAStep_data()
    {
        QTest::addColumn<Acts>("before");
        QTest::addColumn<Acts>("step");
        QTest::addColumn<std::vector<std::string>>("said");

        const auto results = [](int valid, int invalid, int partial) {
            return std::to_string(valid) + " valid, " + std::to_string(invalid) + " invalid, "
                + std::to_string(partial) + " partial.";
        };
        using Said = std::vector<std::string>;
        const Act pickAft = ClickLine("AFT");
        QTest::newRow("a pick by a click on its line")
            << Acts {} << Acts { pickAft } << Said { "AFT picked." };
        QTest::newRow("a pick by Ctrl+Enter, after another")
            << Acts { pickAft } << Acts { [](GameWindow& game) {
                   game.PressKey(Qt::Key_Down);
                   game.PressKey(Qt::Key_Return, Qt::ControlModifier);
               } }
            << Said { "ARC picked." };
        QTest::newRow("a placement by Space")
            << Acts { pickAft } << Acts { BoardKeys({ Qt::Key_Space }) }
            << Said { results(0, 0, 6) };
        QTest::newRow("a lift by Space")
            << Acts { pickAft, ClickCell(0, 0) } << Acts { BoardKeys({ Qt::Key_Space }) }
            << Said { "AFT picked. " + results(0, 0, 6) };
        QTest::newRow("a click on an ending") << Acts {} << Acts { ClickCell(7, 2) } << Said {};
        QTest::newRow("a move over empty slots")
            << Acts {} << Acts { BoardKeys({ Qt::Key_Down }) } << Said {};
        QTest::newRow("the finder on the board as set up")
            << Acts {} << Acts { Finder() }
            << Said { "Placed SNAKEBITE in row 5. " + results(1, 0, 5) };
        QTest::newRow("the finder after wrong placements")
            << Acts { ClickLine("BET"), ClickCell(3, 0), ClickLine("AFT"), ClickCell(0, 1) }
            << Acts { Finder() }
            << Said { "Took back BET, AFT. Placed SNAKEBITE in row 5. " + results(1, 0, 5) };
        QTest::newRow("the finder's last word")
            << Acts { Finder(5) } << Acts { Finder() }
            << Said { "Placed AFTERGLOW in row 1. " + results(6, 0, 0) };
        QTest::newRow("the last placement")
            << Acts { Finder(5), pickAft, ClickCell(0, 0), ClickListed(0) }
            << Acts { ClickCell(3, 0) } << Said { results(6, 0, 0) };
    }

    // What a screen reader hears after a step of play: the pick it made, the blocks the finder
    // took back and the word it placed, then the results once the board changed.
    void saidAfterAStep()
    {
        QFETCH(Acts, before);
        QFETCH(Acts, step);
        QFETCH(std::vector<std::string>, said);

        const testing::MessageBoxes boxes;
        PlayActs(*window, before);
        const Heard heard;
        PlayActs(*window, step);
        QCOMPARE(heard.said, said);
    }

    // A cell the program sets is drawn anew though nothing else repaints the board: a
    // placement by Space, the board focused all along and the pointer away.
    void placedCellsDrawnAnew()
    {
        window->ClickMemoLine(testing::BlockLine("AFT"));
        components::TStringGrid& grid = *window->Form().StringGrid1;
        FocusOn(&grid);
        Painted painted(*grid.viewport());
        QCoreApplication::processEvents();
        painted.region = QRegion();
        window->PressKey(Qt::Key_Space);
        QCOMPARE(window->BoardRow(0), std::string("AFT   LOW"));
        for (int col = 0; col < 3; ++col)
            QTRY_VERIFY2(painted.region.contains(grid.CellRect(col, 0)),
                         qPrintable(QStringLiteral("cell %1 of row 1").arg(col + 1)));
    }

    void cellLeftSaysItsLetter_data()
    {
        QTest::addColumn<Key>("key");
        QTest::addColumn<QPoint>("lands");

        QTest::newRow("Right") << Key { Qt::Key_Right, {} } << QPoint(1, 0);
        QTest::newRow("Down") << Key { Qt::Key_Down, {} } << QPoint(0, 1);
        QTest::newRow("the digit 3") << Key { Qt::Key_3, {} } << QPoint(8, 2);
    }

    // Once the current cell moves on from a placement, the cell it left says only its letter,
    // and the cell it lands on the part of its place that changed and its letter, with nothing
    // of the results. No cell is selectable to a screen reader, which would say "not selected"
    // after each other cell.
    void cellLeftSaysItsLetter()
    {
        QFETCH(Key, key);
        QFETCH(QPoint, lands);

        window->ClickMemoLine(testing::BlockLine("AFT"));
        components::TStringGrid& grid = *window->Form().StringGrid1;
        FocusOn(&grid);
        window->PressKey(Qt::Key_Space);
        QCOMPARE(CellName(grid, 0, 0), QStringLiteral("row 1, column 1, A"));
        PressOnWindow(*window, key);
        QCOMPARE(QPoint(grid.Col(), grid.Row()), lands);
        const auto letters = [&grid](int col, int row) {
            const std::string text = grid.Cells(col, row);
            return text == " " ? QStringLiteral("empty") : QString::fromStdString(text);
        };
        for (int row = 0; row < grid.RowCount(); ++row) {
            for (int col = 0; col < grid.ColCount(); ++col) {
                QString name = letters(col, row);
                if (QPoint(col, row) == lands)
                    name = (row != 0 ? QStringLiteral("row %1, ").arg(row + 1) : QString())
                        + (col != 0 ? QStringLiteral("column %1, ").arg(col + 1) : QString())
                        + name;
                QCOMPARE(CellName(grid, col, row), name);
                QVERIFY(!AccessibleCell(grid, col, row)->state().selectable);
            }
        }
    }

    void wholePlaceAsTheBoardTakesTheFocus_data()
    {
        QTest::addColumn<Acts>("before");
        QTest::addColumn<Acts>("back");
        QTest::addColumn<QString>("name");

        QTest::newRow("Tab from the list, after a move right")
            << Acts { BoardKeys({ Qt::Key_Right }) } << Acts { [](GameWindow& game) {
                   PressOnWindow(game, { Qt::Key_Tab, {} });
               } }
            << QStringLiteral("row 1, column 2, empty");
        QTest::newRow("a click in the current cell's row")
            << Acts { BoardKeys({ Qt::Key_End }) } << Acts { ClickCell(3, 0) }
            << QStringLiteral("row 1, column 4, empty");
        QTest::newRow("a click in the current cell's column")
            << Acts {} << Acts { ClickCell(0, 3) } << QStringLiteral("row 4, column 1, empty");
    }

    // However the board takes the focus back from the list, its current cell says its whole
    // place, though the move that a click makes changes only its row or its column.
    void wholePlaceAsTheBoardTakesTheFocus()
    {
        QFETCH(Acts, before);
        QFETCH(Acts, back);
        QFETCH(QString, name);

        PlayActs(*window, before);
        FocusOn(window->Form().Memo1);
        PlayActs(*window, back);
        components::TStringGrid& grid = *window->Form().StringGrid1;
        QTRY_VERIFY(grid.hasFocus());
        QCOMPARE(CellName(grid, grid.Col(), grid.Row()), name);
    }

private:
    std::unique_ptr<GameWindow> window;
};

QUILLABY_TEST_MAIN_HOLDING(TestListening)
#include "tst_listening.moc"
