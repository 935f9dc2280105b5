// The desktop's ways into the window: pastes by every route with every kind of clipboard, a
// press and move on the pick, drops, the memos' context menu, and the wheel over every control.
#include "activation.h"
#include "gamewindow.h"
#include "input.h"
#include "invariants.h"
#include "messageboxes.h"
#include "printing.h"
#include "queuedinput.h"

#include "components/ansistring.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <functional>

using components::TMemo;

namespace {

// The ways a paste can be started. The middle click is the one that reads the selection instead of
// the clipboard.
enum class Route { CtrlV, ShiftInsert, MiddleClick, ContextMenu };
enum class Target { Memo1, Memo2 };
// Everything in the context menu, in order; separators left out.
const QStringList ContextMenuActions = { "edit-undo",  "edit-redo",   "edit-cut",  "edit-copy",
                                         "edit-paste", "edit-delete", "select-all" };

// The first block-list line, "AFT", is picked; the caret then goes by keys to the end of
// Memo1's "BET", or to the end of Memo2's first line.
const int PickedLine = testing::BlockLine("AFT");
const int CaretLine = testing::BlockLine("BET");

// Both memos are the same class, so the tests can take either by reference and run the same steps
// on it.
TMemo& MemoOf(testing::GameWindow& game, Target target)
{
    return target == Target::Memo1 ? *game.Form().Memo1 : *game.Form().Memo2;
}

QPoint CaretPoint(const TMemo& memo)
{
    // The rectangle is in viewport coordinates, as the mouse events need. One pixel right of the
    // caret and halfway down its line, a click lands on the caret's own position and so doesn't
    // move it.
    const QRect caret = memo.cursorRect();
    return { caret.left() + 1, caret.center().y() };
}

// Leaves AFT picked with the caret somewhere else, so that a paste or menu action that wrongly
// counted as a click on the caret's line would show as a changed pick. The caret must therefore
// reach Memo1's BET by keys, not by a click.
void PutCaret(testing::GameWindow& game, Target target)
{
    game.ClickMemoLine(PickedLine);
    if (target == Target::Memo1) {
        // AFT, ARC and BET follow each other in the list, so two steps down lead from the picked
        // line to BET.
        game.PressKey(Qt::Key_Down);
        game.PressKey(Qt::Key_Down);
        game.PressKey(Qt::Key_End);
    } else {
        TMemo& memo = *game.Form().Memo2;
        // The click gives Memo2 the focus and puts the caret on its first line; End then takes it
        // behind the text there.
        QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        game.PressKey(Qt::Key_End);
    }
}

// Opens the memo's context menu as a right click there does, runs then on it, and closes it.
void WithContextMenu(TMemo& memo, QPoint point, const std::function<void(QMenu&)>& then)
{
    // The event carries the point twice, in viewport and in screen coordinates. The call returns
    // with the menu still open, which is why the menu can be fetched as the active popup right
    // after it.
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, memo.viewport()->mapToGlobal(point));
    QApplication::sendEvent(memo.viewport(), &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY2(menu, "no context menu opened");
    then(*menu);
    // The window has to be active again before the caller goes on, since the keys and focus checks
    // that follow depend on it.
    QVERIFY2(testing::CloseMenuBackToWindow(*menu, *memo.window()),
             "the window took no activation back after its menu");
}

// Finds an action by its object name, which doesn't change with the language as its text may. The
// result is null if the menu has no such action, so callers check it first.
QAction* MenuAction(QMenu& menu, const QString& name)
{
    for (QAction* action : menu.actions()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

// The mime data of each kind of clipboard, and the text that a paste of it inserts.
struct ClipboardState {
    // Makes a new object at each call, because the clipboard takes ownership of what it is given
    // and a row may fill two clipboards. An empty function stands for clearing the clipboard.
    std::function<QMimeData*()> make;
    // Empty where a paste must leave the text as it is.
    QString inserted;
};

// The result has no parent: the caller must hand it on to an owner, here the clipboard.
QMimeData* WithText(const QString& text)
{
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

} // namespace

// The three types travel through data columns, so QVariant must know them before the first
// addColumn that names them.
Q_DECLARE_METATYPE(Route)
Q_DECLARE_METATYPE(Target)
Q_DECLARE_METATYPE(ClipboardState)

class TestDesktopInput : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs the slots by name: a slot ending in _data fills the table, and the slot
    // without that ending runs once for each row.
    void pasteInsertsOnlyPlainTextAndRaisesNoClick_data();
    void pasteInsertsOnlyPlainTextAndRaisesNoClick();
    void pastedTextCrossesAsLatin1();
    void pressAndMoveOnThePickSelectsAnewAndPicksWhereTheSelectionStarts_data();
    void pressAndMoveOnThePickSelectsAnewAndPicksWhereTheSelectionStarts();
    void doubleClickOnALineShownInPartPicksAndSelectsOnIt();
    void memosTakeNoDrop_data();
    void memosTakeNoDrop();
    void contextMenuIsThePlainEditMenu_data();
    void contextMenuIsThePlainEditMenu();
    void contextMenuActionsRaiseNoClick_data();
    void contextMenuActionsRaiseNoClick();
    void undoNeverBringsBackALineTheProgramRemoved();
    void focusedBoardTakesTheWheelOverEveryControl_data();
    void focusedBoardTakesTheWheelOverEveryControl();
    void wheelIsTheOtherControlsOwnWhileTheBoardLacksTheFocus_data();
    void wheelIsTheOtherControlsOwnWhileTheBoardLacksTheFocus();
    void wheelOverAMemoIsItsOwnWhileTheWindowIsInactive();
};

void TestDesktopInput::pasteInsertsOnlyPlainTextAndRaisesNoClick_data()
{
    QTest::addColumn<Route>("route");
    QTest::addColumn<Target>("target");
    QTest::addColumn<ClipboardState>("clipboard");

    // 20,000 letters, a line break and END make 20,004 characters; the END on a second line shows
    // that nothing was cut off.
    const QString longText = QString(20000, QLatin1Char('k')) + QStringLiteral("\nEND");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    const std::vector<std::pair<const char*, ClipboardState>> states = {
        { "no format at all", { [] { return new QMimeData; }, {} } },
        { "cleared", { nullptr, {} } },
        { "an image only",
          { [image] {
               auto* data = new QMimeData;
               data->setImageData(image);
               return data;
           },
            {} } },
        { "rich text only",
          { [] {
               auto* data = new QMimeData;
               data->setHtml(QStringLiteral("<p><b>KEB</b></p><table><tr><td>x</td></tr></table>"));
               return data;
           },
            {} } },
        { "rich text with its text form",
          { [] {
               auto* data = WithText(QStringLiteral("KEB"));
               data->setHtml(QStringLiteral("<b>SNA</b><img src=\"x.png\">"));
               return data;
           },
            QStringLiteral("KEB") } },
        { "an empty text", { [] { return WithText({}); }, {} } },
        { "line breaks of every kind",
          { [] {
               // Carriage return and line feed together count as one break, and each of the other
               // characters as one of its own, so the eight breaks here become eight line feeds.
               return WithText(QStringLiteral("ab\r\ncd\ref\u2028gh\u2029ij\vkl\fmn\u0085op\n"));
           },
            QStringLiteral("ab\ncd\nef\ngh\nij\nkl\nmn\nop\n") } },
        { "a very long text", { [longText] { return WithText(longText); }, longText } },
        { "text beyond Latin-1",
          { [] { return WithText(QStringLiteral("\u20AC\u00FF\U0001F600\u0416")); },
            QStringLiteral("\u20AC\u00FF\U0001F600\u0416") } },
    };
    const std::vector<std::pair<const char*, Route>> routes
        = { { "ctrl+v", Route::CtrlV },
            { "shift+insert", Route::ShiftInsert },
            { "middle click", Route::MiddleClick },
            { "context menu", Route::ContextMenu } };
    // Four routes, two memos and nine clipboard states give 72 rows, each named after its three
    // parts.
    for (const auto& [routeName, route] : routes) {
        for (const Target target : { Target::Memo1, Target::Memo2 }) {
            for (const auto& [stateName, state] : states)
                QTest::addRow("%s, %s, %s", routeName, target == Target::Memo1 ? "Memo1" : "Memo2",
                              stateName)
                    << route << target << state;
        }
    }
}

void TestDesktopInput::pasteInsertsOnlyPlainTextAndRaisesNoClick()
{
    QFETCH(Route, route);
    QFETCH(Target, target);
    QFETCH(ClipboardState, clipboard);
    testing::MessageBoxes boxes;
    testing::GameWindow game;
    TMemo& memo = MemoOf(game, target);
    PutCaret(game, target);
    QCOMPARE(game.Form().CurrentPick(), std::string("AFT"));

    QClipboard& system = *QGuiApplication::clipboard();
    // Clipboard and selection get the same content, so the row's expectation holds whichever of
    // them the route reads. Asking for the selection is skipped where the platform has none.
    for (const QClipboard::Mode mode : { QClipboard::Clipboard, QClipboard::Selection }) {
        if (mode == QClipboard::Selection && !system.supportsSelection())
            continue;
        if (clipboard.make)
            system.setMimeData(clipboard.make(), mode);
        else
            system.clear(mode);
    }
    const bool fromSelection = route == Route::MiddleClick;
    // Where the platform has no selection, a middle click pastes nothing.
    const QString inserted
        = fromSelection && !system.supportsSelection() ? QString() : clipboard.inserted;
    // The expected text is built before the paste, from the text and caret as they are now.
    // Afterwards the caret has moved and the text has changed.
    QString expected = memo.toPlainText();
    expected.insert(memo.textCursor().position(), inserted);

    switch (route) {
    case Route::CtrlV:
        QTest::keyClick(&memo, Qt::Key_V, Qt::ControlModifier);
        break;
    case Route::ShiftInsert:
        QTest::keyClick(&memo, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Route::MiddleClick:
        QTest::mouseClick(memo.viewport(), Qt::MiddleButton, {}, CaretPoint(memo));
        break;
    case Route::ContextMenu:
        // The caret's own point is used, so opening the menu doesn't move the place where the
        // paste goes.
        WithContextMenu(memo, CaretPoint(memo), [&](QMenu& menu) {
            QAction* paste = MenuAction(menu, QStringLiteral("edit-paste"));
            QVERIFY(paste);
            // Paste must be disabled exactly when it would insert nothing: for an empty text, an
            // image or rich text alone, as well as for an empty clipboard.
            QCOMPARE(paste->isEnabled(), !inserted.isEmpty());
            if (paste->isEnabled())
                paste->trigger();
        });
        break;
    }

    QCOMPARE(memo.toPlainText(), expected);
    QCOMPARE(game.Form().CurrentPick(), std::string("AFT"));
    QCOMPARE(boxes.Texts(), QStringList());
    // Text pasted into Memo1 lands on BET's line or splits it, so the twelve blocks can be checked
    // only if nothing was inserted or it went into Memo2.
    if (inserted.isEmpty() || target == Target::Memo2)
        QCOMPARE(testing::CheckBlocksWhole(game), std::string());
    // Checked only where the paste changed neither memo, since text pasted into Memo2 becomes part
    // of the panel itself.
    if (inserted.isEmpty())
        QCOMPARE(testing::CheckResultsPanel(game), std::string());
}

void TestDesktopInput::pastedTextCrossesAsLatin1()
{
    // The memo keeps what was pasted, as it keeps what was typed; the program reads a
    // character beyond Latin-1 as one '?', an emoji too.
    testing::GameWindow game;
    PutCaret(game, Target::Memo1);
    // The emoji takes two UTF-16 units, so a conversion unit by unit would give two question marks
    // for it.
    QGuiApplication::clipboard()->setText(QStringLiteral("\u00E9\u20AC\U0001F600\nERG"));
    QTest::keyClick(game.Form().Memo1, Qt::Key_V, Qt::ControlModifier);
    // BET is followed by the é as byte E9, one '?' for the euro sign and one for the emoji; the
    // pasted line break then puts ERG on a line of its own.
    QCOMPARE(game.Memo1Lines().at(std::size_t(CaretLine)), std::string("BET\xE9??"));
    QCOMPARE(game.Memo1Lines().at(std::size_t(CaretLine) + 1), std::string("ERG"));
}

void TestDesktopInput::pressAndMoveOnThePickSelectsAnewAndPicksWhereTheSelectionStarts_data()
{
    QTest::addColumn<int>("toLine");
    QTest::addColumn<int>("toColumn");
    QTest::addColumn<std::string>("pick");
    // The line whose first characters the release highlights, or -1 for none.
    QTest::addColumn<int>("highlighted");
    // "BET" on its line is picked and highlighted; the press is on its "E".
    QTest::newRow("down to another block")
        << testing::BlockLine("ERG") << 1 << std::string("BET") << CaretLine;
    // Dragging up, the selection starts at the release point, within AFT, and so AFT becomes the
    // pick. Dragging down, it starts at the press, within BET, and BET stays.
    QTest::newRow("up to another block") << PickedLine << 2 << std::string("AFT") << PickedLine;
    QTest::newRow("within the pick") << CaretLine << 3 << std::string("BET") << CaretLine;
    QTest::newRow("up into the instructions") << 3 << 5 << std::string("BET") << -1;
}

void TestDesktopInput::pressAndMoveOnThePickSelectsAnewAndPicksWhereTheSelectionStarts()
{
    QFETCH(int, toLine);
    QFETCH(int, toColumn);
    QFETCH(std::string, pick);
    QFETCH(int, highlighted);
    testing::GameWindow game;
    TMemo& memo = *game.Form().Memo1;
    const std::vector<std::string> linesBefore = game.Memo1Lines();
    // This click picks BET and selects its three letters, so the press below falls on selected
    // text, which is where a text control would start a drag.
    game.ClickMemoLine(CaretLine);
    QCOMPARE(memo.textCursor().selectedText(), QStringLiteral("BET"));

    // A drag would run a loop of its own until it ends: end it, and fail.
    bool dragged = false;
    // The timer fires as soon as events are processed: inside the drag's own loop if one has
    // started, otherwise in the qWait below. Without it a drag would keep the test from going on.
    QTimer::singleShot(0, &memo, [&] {
        if (!memo.findChildren<QDrag*>().isEmpty()) {
            dragged = true;
            QDrag::cancel();
        }
    });
    QWidget* viewport = memo.viewport();
    const QPoint from = game.MemoPoint(CaretLine, 1);
    const QPoint to = game.MemoPoint(toLine, toColumn);
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    // The way is cut into three moves so that the control sees a motion and not a jump; at step 3
    // the point is exactly the release point.
    for (int step = 1; step <= 3; ++step) {
        const QPoint at = from + (to - from) * step / 3;
        // The event names no button as its cause but the left one as held, which is what tells a
        // drag from a mere hover.
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    // Lets the timer run before the release, while a drag could still be found.
    QTest::qWait(0);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);

    QVERIFY(!dragged);
    QCOMPARE(game.Memo1Lines(), linesBefore);
    QCOMPARE(game.Form().CurrentPick(), pick);
    const QTextCursor selection = memo.textCursor();
    // The highlight must cover the picked block from the start of its line, not the stretch that
    // the mouse passed over.
    if (highlighted >= 0) {
        QCOMPARE(selection.selectionStart(),
                 memo.document()->findBlockByNumber(highlighted).position());
        QCOMPARE(selection.selectedText(), components::FromAnsi(pick));
    } else {
        // The selection from the release up to the press stays, and picks nothing.
        QCOMPARE(selection.selectionStart(), memo.cursorForPosition(to).position());
        QCOMPARE(selection.selectionEnd(), memo.cursorForPosition(from).position());
    }
}

void TestDesktopInput::doubleClickOnALineShownInPartPicksAndSelectsOnIt()
{
    // Blocks enough for the last line on view to show only in part; picking it scrolls it into
    // view, between the two presses of the double click.
    testing::GameWindow game;
    TMemo& memo = *game.Form().Memo1;
    std::vector<std::string> lines = game.Memo1Lines();
    // After ZZZ the letters start again, so the last 14 lines repeat ZZA to ZZN. A block's text
    // alone thus doesn't tell its line, and the line number is checked as well.
    for (int i = 0; i < 40; ++i)
        lines.push_back(std::string("ZZ") + char('A' + i % 26));
    game.SetMemo1(lines);
    // Walks down from the top to the first line whose caret reaches below the viewport's lower
    // edge, which is the one shown in part.
    QTextBlock partial = memo.document()->firstBlock();
    while (partial.isValid()
           && memo.cursorRect(QTextCursor(partial)).bottom() < memo.viewport()->height())
        partial = partial.next();
    // The line has to be in the block list, as a click on an instruction line would pick nothing.
    QVERIFY(partial.isValid() && partial.blockNumber() >= game.Form().BlockListStart());
    // Two pixels above the lower edge, so the point is in the part of the line that still shows.
    const QPoint point(memo.cursorRect(QTextCursor(partial)).left() + 3,
                       memo.viewport()->height() - 2);
    // Confirms the hit before any scrolling. After it, the same point lies over another line,
    // which the second press must not pick.
    QCOMPARE(memo.cursorForPosition(point).block().blockNumber(), partial.blockNumber());

    testing::DoubleClick(memo.viewport(), point);

    const std::string text = memo.Lines().Strings(partial.blockNumber());
    QCOMPARE(game.Form().CurrentPick(), text.substr(0, 3));
    // The selection must begin on the picked line too, even though that line has moved from under
    // the pointer by the second press.
    QCOMPARE(memo.document()->findBlock(memo.SelStart()).blockNumber(), partial.blockNumber());
}

void TestDesktopInput::memosTakeNoDrop_data()
{
    QTest::addColumn<Target>("target");
    QTest::newRow("Memo1") << Target::Memo1;
    QTest::newRow("Memo2") << Target::Memo2;
}

void TestDesktopInput::memosTakeNoDrop()
{
    QFETCH(Target, target);
    testing::GameWindow game;
    TMemo& memo = MemoOf(game, target);
    const QString before = memo.toPlainText();
    QMimeData data;
    data.setText(QStringLiteral("KEB"));
    const QPoint point = memo.viewport()->rect().center();

    QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(memo.viewport(), &enter);
    QVERIFY(!enter.isAccepted());
    // Sent although the drag was refused on entering, so the memo has to turn down the drop itself
    // too.
    QDropEvent drop(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(memo.viewport(), &drop);
    QVERIFY(!drop.isAccepted());
    QCOMPARE(memo.toPlainText(), before);

    // As the window system hands over a drag from another program, to the widget under the
    // pointer or the first of its parents that takes drops: refused all the way up. The same
    // drag is taken by a plain text box, so the refusal is the memo's own.
    QPlainTextEdit plain;
    // Shows that DropFromOutside does deliver a drop. Without this, the refusals below could come
    // from a drag that never arrived.
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    QVERIFY(testing::DropFromOutside(plain.viewport(), plain.viewport()->rect().center(), data));
    QCOMPARE(plain.toPlainText(), QStringLiteral("KEB"));
    QVERIFY(!testing::DropFromOutside(memo.viewport(), point, data));
    QCOMPARE(memo.toPlainText(), before);
}

void TestDesktopInput::contextMenuIsThePlainEditMenu_data()
{
    // The same two rows, one for each memo.
    memosTakeNoDrop_data();
}

void TestDesktopInput::contextMenuIsThePlainEditMenu()
{
    QFETCH(Target, target);
    testing::GameWindow game;
    TMemo& memo = MemoOf(game, target);
    PutCaret(game, target);
    // With text on the clipboard, paste has to be enabled whatever earlier tests left there.
    QGuiApplication::clipboard()->setText(QStringLiteral("KEB"));
    QStringList names;
    QStringList enabled;
    WithContextMenu(memo, CaretPoint(memo), [&](QMenu& menu) {
        // The names are gathered in menu order, so a missing, additional or moved action makes the
        // comparison below fail.
        for (QAction* action : menu.actions()) {
            if (action->isSeparator())
                continue;
            names << action->objectName();
            if (action->isEnabled())
                enabled << action->objectName();
        }
    });
    QCOMPARE(names, ContextMenuActions);
    // Nothing typed yet and nothing selected: only a paste and selecting everything.
    QCOMPARE(enabled, (QStringList { "edit-paste", "select-all" }));
}

void TestDesktopInput::contextMenuActionsRaiseNoClick_data()
{
    QTest::addColumn<QString>("action");
    // One row for each action, so each is triggered in a new window and none depends on what
    // another did.
    for (const QString& name : ContextMenuActions)
        QTest::newRow(qPrintable(name)) << name;
}

void TestDesktopInput::contextMenuActionsRaiseNoClick()
{
    QFETCH(QString, action);
    testing::MessageBoxes boxes;
    testing::GameWindow game;
    TMemo& memo = *game.Form().Memo1;
    PutCaret(game, Target::Memo1);
    // Something typed to undo and redo, and a selection to cut, copy and delete.
    QTest::keyClicks(&memo, QStringLiteral("x"));
    // Selects from the caret back to the start of the line: BETx, the block with the typed letter.
    QTest::keyClick(&memo, Qt::Key_Home, Qt::ShiftModifier);
    QGuiApplication::clipboard()->setText(QStringLiteral("KEB"));
    // There is something to redo only after an undo, so the typed letter is taken back first in
    // this row.
    if (action == QLatin1String("edit-redo"))
        QTest::keyClick(&memo, Qt::Key_Z, Qt::ControlModifier);

    // A check that fails inside the lambda leaves only the lambda. The flag, set after the
    // trigger, lets the test itself see that the action ran.
    bool triggered = false;
    WithContextMenu(memo, CaretPoint(memo), [&](QMenu& menu) {
        QAction* chosen = MenuAction(menu, action);
        QVERIFY(chosen && chosen->isEnabled());
        chosen->trigger();
        triggered = true;
    });
    QVERIFY(triggered);
    QCOMPARE(game.Form().CurrentPick(), std::string("AFT"));
    QCOMPARE(boxes.Texts(), QStringList());
    QCOMPARE(testing::CheckResultsPanel(game), std::string());
}

void TestDesktopInput::undoNeverBringsBackALineTheProgramRemoved()
{
    testing::GameWindow game;
    TMemo& memo = *game.Form().Memo1;
    PutCaret(game, Target::Memo1);
    // Gives the memo something to undo. Without it, undo would be disabled anyway and the check
    // below would show nothing.
    QTest::keyClicks(&memo, QStringLiteral("x"));
    // "AFT" is placed: the program deletes its line from the block list.
    game.ClickMemoLine(PickedLine);
    // Column 1 of row 0 is the left slot, so the row then reads AFT, three spaces and LOW.
    game.ClickCell(1, 0);
    QCOMPARE(game.BoardRow(0), std::string("AFT   LOW"));
    const std::vector<std::string> lines = game.Memo1Lines();

    // Starts as true, so a menu that did not open, or lacks the action, counts as a failure.
    bool undoEnabled = true;
    WithContextMenu(memo, game.MemoPoint(PickedLine, 1), [&](QMenu& menu) {
        QAction* undo = MenuAction(menu, QStringLiteral("edit-undo"));
        QVERIFY(undo);
        undoEnabled = undo->isEnabled();
        undo->trigger();
    });
    QVERIFY(!undoEnabled);
    // The shortcut is tried too, as it doesn't go through the menu's action.
    QTest::keyClick(&memo, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(game.Memo1Lines(), lines);
    QCOMPARE(testing::CheckResultsPanel(game), std::string());
}

void TestDesktopInput::focusedBoardTakesTheWheelOverEveryControl_data()
{
    QTest::addColumn<QString>("control");
    for (const char* name : { "Memo1", "Memo2", "SearchBtn", "Label1", "StaticText1", "Panel1" })
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestDesktopInput::focusedBoardTakesTheWheelOverEveryControl()
{
    QFETCH(QString, control);
    testing::MessageBoxes boxes;
    testing::GameWindow game;
    TForm1& form = game.Form();
    game.ClickMemoLine(PickedLine);
    // The click on Memo1 above took the focus, so the board gets it only now, with AFT already
    // picked.
    form.StringGrid1->setFocus(Qt::OtherFocusReason);
    auto* widget = form.findChild<QWidget*>(control);
    QVERIFY(widget);
    // A memo is a scroll area, whose mouse and wheel events arrive at its viewport; the other
    // controls get them directly.
    QWidget* under
        = qobject_cast<TMemo*>(widget) ? static_cast<TMemo*>(widget)->viewport() : widget;
    // A point of the control that no other control covers.
    const QPoint point = control == QLatin1String("Panel1") ? QPoint(420, 20) : QPoint(3, 3);
    // Fails if the layout puts another control over the point, since the notch would then test
    // that control instead.
    QCOMPARE(form.childAt(under->mapTo(&form, point)), under);

    // A notch towards the player: down one row, where the pick goes into the left slot.
    testing::QueueWheel(under, point, -1);
    // The notch goes through the window system's queue, so its effects can be checked only once
    // the queue is empty.
    QTRY_VERIFY(!testing::WindowSystemEventsQueued());
    QCOMPARE(form.StringGrid1->Row(), 1);
    QCOMPARE(game.BoardRow(1), std::string("AFT   REL"));
    QCOMPARE(testing::CheckBlocksWhole(game), std::string());
    QCOMPARE(testing::CheckResultsPanel(game), std::string());
    QVERIFY(form.StringGrid1->hasFocus());

    // A notch the other way takes the current cell back up to row 0.
    testing::QueueWheel(under, point, 1);
    QTRY_VERIFY(!testing::WindowSystemEventsQueued());
    QCOMPARE(form.StringGrid1->Row(), 0);
}

void TestDesktopInput::wheelIsTheOtherControlsOwnWhileTheBoardLacksTheFocus_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("under");
    // Tells whether Memo1 must have moved. Over the unfocused board the notch does nothing at all:
    // neither the row nor Memo1 changes.
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("Memo1 focused, over Memo1") << "Memo1"
                                               << "Memo1" << true;
    QTest::newRow("Memo1 focused, over the board") << "Memo1"
                                                   << "StringGrid1" << false;
    QTest::newRow("Memo2 focused, over Memo1") << "Memo2"
                                               << "Memo1" << true;
    QTest::newRow("the button focused, over the board") << "SearchBtn"
                                                        << "StringGrid1" << false;
}

void TestDesktopInput::wheelIsTheOtherControlsOwnWhileTheBoardLacksTheFocus()
{
    QFETCH(QString, focus);
    QFETCH(QString, under);
    QFETCH(bool, scrolls);
    testing::GameWindow game;
    TForm1& form = game.Form();
    // More lines than Memo1 shows, so that it can scroll.
    std::vector<std::string> lines = game.Memo1Lines();
    lines.insert(lines.begin(), 60, "filler");
    game.SetMemo1(lines);
    form.findChild<QWidget*>(focus)->setFocus(Qt::OtherFocusReason);
    const std::vector<std::string> panel = game.Memo2Lines();
    // The memos and the board are all scroll areas, so one type finds any of them by name and
    // gives the viewport under the pointer.
    auto* widget = form.findChild<QAbstractScrollArea*>(under);
    QVERIFY(widget);

    testing::QueueWheel(widget->viewport(), QPoint(5, 5), -1);
    QTRY_VERIFY(!testing::WindowSystemEventsQueued());
    QCOMPARE(form.StringGrid1->Row(), 0);
    // A notch that reached the board would place or count something, so the unchanged panel backs
    // up the check of the row.
    QCOMPARE(game.Memo2Lines(), panel);
    QCOMPARE(form.Memo1->verticalScrollBar()->value() > 0, scrolls);

    // And with the board focused, the same notch over the memo is the board's.
    form.Memo1->verticalScrollBar()->setValue(0);
    form.StringGrid1->setFocus(Qt::OtherFocusReason);
    testing::QueueWheel(form.Memo1->viewport(), QPoint(5, 5), -1);
    QTRY_VERIFY(!testing::WindowSystemEventsQueued());
    QCOMPARE(form.StringGrid1->Row(), 1);
    QCOMPARE(form.Memo1->verticalScrollBar()->value(), 0);
}

// With another window active, no control of the game's has the focus, not even the board that
// had it last: a notch over a memo whose text overflows, where the pointer is, scrolls the memo
// and leaves the board alone. Active again, the window gives the board the focus and the notch.
void TestDesktopInput::wheelOverAMemoIsItsOwnWhileTheWindowIsInactive()
{
    testing::GameWindow game;
    TForm1& form = game.Form();
    std::vector<std::string> lines = game.Memo1Lines();
    lines.insert(lines.begin(), 60, "filler");
    game.SetMemo1(lines);
    form.StringGrid1->setFocus(Qt::OtherFocusReason);
    QVERIFY(form.StringGrid1->hasFocus());
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // The window still remembers the board as its focus widget while another window is active.
    // Code that asks only for that, and not for hasFocus, would send the notch to the board.
    QCOMPARE(form.focusWidget(), form.StringGrid1);
    const QPoint cell(form.StringGrid1->Col(), form.StringGrid1->Row());
    const testing::BoardText board = game.Board();
    const std::vector<std::string> panel = game.Memo2Lines();

    testing::QueueWheel(form.Memo1->viewport(), QPoint(5, 5), -1);
    QTRY_VERIFY(!testing::WindowSystemEventsQueued());
    QVERIFY(form.Memo1->verticalScrollBar()->value() > 0);
    QCOMPARE(QPoint(form.StringGrid1->Col(), form.StringGrid1->Row()), cell);
    QCOMPARE(game.Board(), board);
    QCOMPARE(game.Memo2Lines(), panel);

    // Back to the top, so that the last check can tell whether the second notch scrolled the memo.
    form.Memo1->verticalScrollBar()->setValue(0);
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(form.StringGrid1->hasFocus());
    testing::QueueWheel(form.Memo1->viewport(), QPoint(5, 5), -1);
    QTRY_VERIFY(!testing::WindowSystemEventsQueued());
    // One row down from the remembered cell, in the same column: the notch over Memo1 is the
    // board's again.
    QCOMPARE(QPoint(form.StringGrid1->Col(), form.StringGrid1->Row()), cell + QPoint(0, 1));
    QCOMPARE(form.Memo1->verticalScrollBar()->value(), 0);
}

QTEST_MAIN(TestDesktopInput)
#include "tst_desktopinput.moc"
