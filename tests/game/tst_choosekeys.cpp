// Tests of the keys that choose as a click does: Ctrl+Enter on Memo1, Space and Enter on the
// board, each compared with the matching click on a window set up alike.
#include "gamewindow.h"
#include "printing.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QTest>
#include <QTextBlock>

using testing::BlockLine;
using testing::BlockListStart;
using testing::GameWindow;
using testing::NoBlock;
using testing::ShippedBlocks;

namespace {

// A step of play made the same way in both windows before the key is compared with the click:
// a click on a line of Memo1 (col < 0) or on a board cell.
struct Step {
    int col;
    int line; // the Memo1 line, or the board row
};
using Steps = std::vector<Step>;
Step Line(int line)
{
    return { -1, line };
}
Step Cell(int col, int row)
{
    return { col, row };
}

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

// All that a player sees of the game: the board, the lists, the pick and its highlight, the
// line of the caret and where the focus is.
struct Seen {
    testing::BoardText board;
    std::vector<std::string> memo1;
    std::vector<std::string> results;
    std::string pick;
    QString selected;
    int caretLine;
    QString focus;

    bool operator==(const Seen&) const = default;
};

Seen SeenIn(GameWindow& window)
{
    TForm1& form = window.Form();
    const QTextCursor caret = form.Memo1->textCursor();
    const QWidget* focus = form.focusWidget();
    return { window.Board(),
             window.Memo1Lines(),
             window.Memo2Lines(),
             form.CurrentPick(),
             caret.selectedText(),
             caret.block().blockNumber(),
             focus ? focus->objectName() : QString() };
}

char* toString(const Seen& seen)
{
    QString text = QStringLiteral("pick '%1', selected '%2', caret line %3, focus %4, board")
                       .arg(QString::fromStdString(seen.pick), seen.selected)
                       .arg(seen.caretLine)
                       .arg(seen.focus);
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

// Puts Memo1's caret at the start of line with the keyboard, which picks nothing. The arrows
// move by rows as shown: counted from the end for the block list, whose lines never wrap.
void CaretToLine(GameWindow& window, int line)
{
    window.Form().Memo1->setFocus(Qt::TabFocusReason);
    const int last = window.Form().Memo1->document()->blockCount() - 1;
    const bool fromEnd = line >= window.Form().BlockListStart() - 1;
    components::TMemo* memo = window.Form().Memo1;
    QTest::keyClick(memo, fromEnd ? Qt::Key_End : Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < (fromEnd ? last - line : line); ++i)
        QTest::keyClick(memo, fromEnd ? Qt::Key_Up : Qt::Key_Down);
    QTest::keyClick(memo, Qt::Key_Home);
    QCOMPARE(window.Form().Memo1->textCursor().block().blockNumber(), line);
}

} // namespace

Q_DECLARE_METATYPE(Steps)
Q_DECLARE_METATYPE(Key)

class TestChooseKeys : public QObject {
    Q_OBJECT

private slots:
    void memoKey_data()
    {
        QTest::addColumn<Steps>("before");
        QTest::addColumn<QString>("typed"); // at the end of the line, before the key
        QTest::addColumn<int>("line");
        QTest::addColumn<Key>("key");
        QTest::addColumn<std::string>("pick");

        const Key ctrlEnter { Qt::Key_Return, Qt::ControlModifier };
        const Key ctrlKeypadEnter { Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier };
        QTest::newRow("first block")
            << Steps {} << QString() << BlockLine("AFT") << ctrlEnter << std::string("AFT");
        QTest::newRow("last block, keypad Enter")
            << Steps {} << QString() << BlockLine("YST") << ctrlKeypadEnter << std::string("YST");
        QTest::newRow("another block after a pick")
            << Steps { Line(BlockLine("AFT")) } << QString() << BlockLine("HEN") << ctrlEnter
            << std::string("HEN");
        QTest::newRow("separator, nothing picked")
            << Steps {} << QString() << BlockListStart - 1 << ctrlEnter << NoBlock;
        QTest::newRow("separator after a pick")
            << Steps { Line(BlockLine("BET")) } << QString() << BlockListStart - 1 << ctrlEnter
            << std::string("BET");
        QTest::newRow("instruction line after a pick")
            << Steps { Line(BlockLine("BET")) } << QString() << 8 << ctrlEnter
            << std::string("BET");
        QTest::newRow("empty instruction line")
            << Steps {} << QString() << 7 << ctrlKeypadEnter << NoBlock;
        QTest::newRow("block line typed longer")
            << Steps {} << QStringLiteral("X") << BlockLine("ARC") << ctrlEnter
            << std::string("ARC");
        QTest::newRow("block line typed new") // after UND, where YST stood
            << Steps {} << QStringLiteral("\nZZZ") << BlockLine("YST") << ctrlEnter
            << std::string("ZZZ");
        QTest::newRow("block after one placed")
            // BET placed, DEM moves up to its line.
            << Steps { Line(BlockLine("BET")), Cell(1, 0) } << QString() << BlockLine("BET")
            << ctrlEnter << std::string("DEM");
    }
    // The key picks as a click on the caret's line does, and types nothing.
    void memoKey()
    {
        QFETCH(Steps, before);
        QFETCH(QString, typed);
        QFETCH(int, line);
        QFETCH(Key, key);
        QFETCH(std::string, pick);

        GameWindow clicked;
        GameWindow pressed;
        for (GameWindow* window : { &clicked, &pressed }) {
            Play(*window, before);
            if (!typed.isEmpty()) {
                const bool newLine = typed.startsWith(u'\n');
                CaretToLine(*window, newLine ? line - 1 : line);
                QTest::keyClick(window->Form().Memo1, Qt::Key_End);
                if (newLine)
                    QTest::keyClick(window->Form().Memo1, Qt::Key_Return);
                QTest::keyClicks(window->Form().Memo1, typed.mid(newLine ? 1 : 0));
            }
        }
        clicked.ClickMemoLine(line, 0);
        CaretToLine(pressed, line);
        QTest::keyClick(pressed.Form().Memo1, key.key, key.modifiers);

        QCOMPARE(pressed.Form().CurrentPick(), pick);
        QCOMPARE(SeenIn(pressed), SeenIn(clicked));
    }

    void boardKey_data()
    {
        QTest::addColumn<Steps>("before"); // the last step leaves the current cell
        QTest::addColumn<int>("col");
        QTest::addColumn<Key>("key");
        QTest::addColumn<std::string>("row"); // row 0 after the key

        const Key space { Qt::Key_Space, {} };
        const Key enter { Qt::Key_Return, {} };
        const Key keypadEnter { Qt::Key_Enter, Qt::KeypadModifier };
        QTest::newRow("empty slot, nothing picked")
            << Steps { Cell(1, 0) } << 1 << space << std::string("      LOW");
        QTest::newRow("empty slot, a pick") << Steps { Cell(1, 0), Line(BlockLine("AFT")) } << 1
                                            << space << std::string("AFT   LOW");
        QTest::newRow("empty middle slot, a pick, Enter")
            << Steps { Cell(4, 0), Line(BlockLine("BET")) } << 4 << enter
            << std::string("   BETLOW");
        QTest::newRow("filled slot, nothing picked") << Steps { Line(BlockLine("AFT")), Cell(1, 0) }
                                                     << 1 << space << std::string("      LOW");
        QTest::newRow("filled slot, a pick, keypad Enter")
            // AFT placed, DEM moves up to BET's line.
            << Steps { Line(BlockLine("AFT")), Cell(2, 0), Line(BlockLine("BET")) } << 2
            << keypadEnter << std::string("DEM   LOW");
        QTest::newRow("ending column, a pick") << Steps { Cell(7, 0), Line(BlockLine("AFT")) } << 7
                                               << enter << std::string("      LOW");
    }
    // The key acts on the current cell as a click on it does, and the cell stays.
    void boardKey()
    {
        QFETCH(Steps, before);
        QFETCH(int, col);
        QFETCH(Key, key);
        QFETCH(std::string, row);

        GameWindow clicked;
        GameWindow pressed;
        Play(clicked, before);
        Play(pressed, before);
        QCOMPARE(pressed.Form().StringGrid1->Col(), col);
        clicked.ClickCell(col, 0);
        pressed.Form().StringGrid1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(pressed.Form().StringGrid1, key.key, key.modifiers);

        QCOMPARE(pressed.BoardRow(0), row);
        QCOMPARE(SeenIn(pressed), SeenIn(clicked));
        QCOMPARE(QPoint(pressed.Form().StringGrid1->Col(), pressed.Form().StringGrid1->Row()),
                 QPoint(col, 0));
    }

    // Held down, a key acts once: a held Space does not lift the block it has just placed.
    void heldKeyActsOnce()
    {
        GameWindow window;
        Play(window, { Cell(1, 0), Line(BlockLine("AFT")) });
        components::TStringGrid& board = *window.Form().StringGrid1;
        board.setFocus(Qt::TabFocusReason);
        QTest::keyPress(&board, Qt::Key_Space);
        for (int repeat = 0; repeat < 3; ++repeat) {
            QKeyEvent again(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
                            true);
            QCoreApplication::sendEvent(&board, &again);
        }
        QTest::keyRelease(&board, Qt::Key_Space);
        QCOMPARE(window.BoardRow(0), std::string("AFT   LOW"));

        // AFT placed: ARC is first.
        CaretToLine(window, BlockListStart);
        const std::vector<std::string> lines = window.Memo1Lines();
        QTest::keyPress(window.Form().Memo1, Qt::Key_Return, Qt::ControlModifier);
        QKeyEvent again(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier, QStringLiteral("\r"),
                        true);
        QCoreApplication::sendEvent(window.Form().Memo1, &again);
        QCOMPARE(window.Form().CurrentPick(), std::string("ARC"));
        QCOMPARE(window.Memo1Lines(), lines);
    }

    // Other keys keep their meaning: Shift+Enter and plain Enter still break the line in
    // Memo1, and a Space with a modifier does nothing to the board.
    void otherKeysUnchanged()
    {
        GameWindow window;
        const std::vector<std::string> shipped = window.Memo1Lines();
        CaretToLine(window, BlockLine("ARC"));
        window.PressKey(Qt::Key_End);
        window.PressKey(Qt::Key_Return);
        QCOMPARE(window.Memo1Lines().size(), shipped.size() + 1);
        QCOMPARE(window.Form().CurrentPick(), NoBlock);

        Play(window, { Cell(1, 0), Line(BlockLine("AFT")) });
        window.Form().StringGrid1->setFocus(Qt::TabFocusReason);
        window.PressKey(Qt::Key_Space, Qt::ControlModifier);
        window.PressKey(Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(window.BoardRow(0), std::string("      LOW"));
        QCOMPARE(window.Form().CurrentPick(), std::string("AFT"));
    }

    // What a screen reader reads: each cell by its letter or "empty", the current one after its
    // place, counted from 1 (the part that a move changed; here the click changes both); the list's
    // description the keys until the list has had the focus, then a pointer to F1 until it has had
    // it a second time, then nothing; and no pick in it: a change while the list has the focus is
    // read anew.
    void whatAScreenReaderReads()
    {
        GameWindow window;
        QAccessibleInterface* board
            = QAccessible::queryAccessibleInterface(window.Form().StringGrid1);
        QVERIFY(board && board->tableInterface());
        const auto cellName = [board](int row, int col) {
            return board->tableInterface()->cellAt(row, col)->text(QAccessible::Name);
        };
        QCOMPARE(cellName(0, 0), QStringLiteral("row 1, column 1, empty"));
        QCOMPARE(cellName(5, 8), QStringLiteral("L"));
        const components::TMemo* memo = window.Form().Memo1;
        const QString keys = memo->accessibleDescription();
        for (const char* key : { "Ctrl+Enter", "Space or Enter", "F1", "F2", "Shift+F2" })
            QVERIFY2(keys.contains(QLatin1String(key)), qPrintable(keys));

        CaretToLine(window, BlockLine("AFT"));
        QTest::keyClick(window.Form().Memo1, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(window.Form().CurrentPick(), std::string("AFT"));
        QCOMPARE(memo->accessibleDescription(), keys);

        Play(window, { Cell(1, 1) });
        QCOMPARE(cellName(1, 0), QStringLiteral("A"));
        QCOMPARE(cellName(1, 1), QStringLiteral("row 2, column 2, F"));
        const QString pointer = memo->accessibleDescription();
        QVERIFY2(pointer.contains(QStringLiteral("F1")) && pointer.size() < keys.size() / 4,
                 qPrintable(pointer));
        // AFT placed: BET moves up to ARC's line.
        Play(window, { Line(BlockLine("ARC")) });
        QCOMPARE(window.Form().CurrentPick(), std::string("BET"));
        QCOMPARE(memo->accessibleDescription(), pointer);
        Play(window, { Cell(1, 0) });
        QCOMPARE(memo->accessibleDescription(), QString());
    }
};

QTEST_MAIN(TestChooseKeys)
#include "tst_choosekeys.moc"
