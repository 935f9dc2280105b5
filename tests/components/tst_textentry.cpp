// Tests of how text enters a memo: one rule for line breaks on every route, and an input
// method's composition ended where it was typed before anything else acts, its echo dropped once.
#include "components/memo.h"
#include "input.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QtGui/private/qinputmethod_p.h>
#include <memory>
#include <qpa/qplatforminputcontext.h>
#include <utility>

using components::TMemo;
using testing::Commit;
using testing::Compose;
using testing::Composing;

namespace {

// The route by which "X", a line break and "Y" enter the memo at the end of its first line.
enum class Route { Key, Paste, AccessibleInsert, AccessibleReplace, AccessibleValue, InputMethod };

// The closing line break leaves an empty third block after "AFT" and "ARC". Positions count the
// break as one character, so "AFT" covers 0 to 3 and "ARC" starts at 4.
const QString StartText = QStringLiteral("AFT\nARC\n");
constexpr int FirstLineEnd = 3;

// Reads the rows from each block's layout and not from the text alone, so a separator left inside
// a block, or a line that wraps, shows up as an extra row.
QStringList DisplayedRows(const TMemo& memo)
{
    QStringList rows;
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout& layout = *block.layout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            rows << block.text().mid(line.textStart(), line.textLength());
        }
    }
    return rows;
}

// Copies the lines as the memo's own list reports them. The empty block after a closing line break
// is not among those expected: "AFTX\nY\nARC\n" is to give three lines, where DisplayedRows()
// gives four rows.
std::vector<std::string> Lines(const TMemo& memo)
{
    std::vector<std::string> lines;
    for (int i = 0; i < memo.Lines().Count(); ++i)
        lines.push_back(memo.Lines().Strings(i));
    return lines;
}

// The memo must have an accessible interface that supports editing, as both results are
// dereferenced directly. Qt keeps ownership of the interface, so callers must not delete it.
QAccessibleEditableTextInterface& EditableText(TMemo& memo)
{
    return *QAccessible::queryAccessibleInterface(&memo)->editableTextInterface();
}

// An input method as ibus 1.5.27 and Qt's ibus module make one: Qt's commit() commits the
// composition shown and resets ibus, which commits it once more (Echo()) to the focus of then.
class EchoingInputMethod final : public QPlatformInputContext {
public:
    EchoingInputMethod()
    {
        // While testContext is set, Qt uses this object in place of the platform's input context,
        // so a commit or reset asked of QInputMethod arrives at the overrides below.
        QInputMethodPrivate::get(QGuiApplication::inputMethod())->testContext = this;
    }
    ~EchoingInputMethod() override
    {
        // The object lives on a test's stack, so Qt must let go of the pointer before it dangles.
        QInputMethodPrivate::get(QGuiApplication::inputMethod())->testContext = nullptr;
    }

    bool isValid() const override { return true; }
    void commit() override
    {
        // The commit has to come before reset(), which empties the text. With "a" shown, the
        // focused widget gets "a", and "a" is then left waiting as the echo; with nothing shown,
        // no event is sent.
        if (!shown.isEmpty())
            testing::Commit(*Focus(), shown);
        reset();
    }
    void reset() override
    {
        // Replaces whatever echo was waiting. A second reset() before Echo() would therefore leave
        // an empty echo, since the first one has already cleared the shown text.
        echo = shown;
        shown.clear();
    }

    void Show(const QString& preedit)
    {
        // Stored before the event goes out, so that a commit() or reset() called while the widget
        // handles the event already finds the new text.
        shown = preedit;
        testing::Compose(*Focus(), preedit);
    }
    // ibus's own commit of what it shows.
    void CommitShown() { testing::Commit(*Focus(), std::exchange(shown, QString())); }
    // After a reset: clears what it showed, and commits it again.
    void Echo()
    {
        // The empty composition goes first and the commit second, each to the widget focused at
        // that moment, which need not be the one that held the composition. Taking the echo
        // empties it, so it is sent with its text once.
        testing::Compose(*Focus(), QString());
        testing::Commit(*Focus(), std::exchange(echo, QString()));
    }
    // The qualified name is needed: inside this class, plain Commit finds this member and hides
    // the helper brought in from testing.
    void Commit(const QString& text) { testing::Commit(*Focus(), text); }

private:
    // Null when no widget has the focus. The callers dereference it, so a test must have given a
    // widget the focus before it uses this class.
    static QWidget* Focus() { return QApplication::focusWidget(); }

    // The composition on display, empty when there is none.
    QString shown;
    // What the last reset() cleared, kept until Echo() sends it.
    QString echo;
};

} // namespace

// Lets Route be a column of test data. It stands outside the unnamed namespace because the macro
// specializes a Qt template, which has to be done at global scope.
Q_DECLARE_METATYPE(Route)

class TestTextEntry : public QObject {
    Q_OBJECT

private slots:
    // Runs before each data row, so no text, caret or composition carries over from one row to the
    // next.
    void init()
    {
        window = std::make_unique<QWidget>();
        window->resize(260, 220);
        memo = new TMemo(window.get());
        memo->setGeometry(10, 10, 200, 200);
        other = new QPushButton(QStringLiteral("Other"), window.get());
        other->setGeometry(215, 10, 40, 25);
        memo->setPlainText(StartText);
        window->show();
        window->activateWindow();
        // The focus takes effect only in an active window, and the key clicks and Focus() depend
        // on it, so activation is awaited before setFocus().
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        memo->setFocus();
        // Key, paste and input method text goes in at the caret, so it must stand after "AFT". The
        // accessible routes name their own positions or replace the whole text.
        memo->SetSelStart(FirstLineEnd);
    }
    // Deletes the children too, including a second memo that a test added, so the raw pointers are
    // stale until the next init().
    void cleanup() { window.reset(); }

    // Five routes times eight breaks make 40 rows, and the three key rows bring them to 43.
    void everyLineBreakIsATextLine_data()
    {
        QTest::addColumn<Route>("route");
        QTest::addColumn<QString>("lineBreak");

        const std::vector<std::pair<const char*, QString>> breaks = {
            { "CR LF", QStringLiteral("\r\n") },
            { "CR", QStringLiteral("\r") },
            { "LF", QStringLiteral("\n") },
            { "VT", QStringLiteral("\v") },
            { "FF", QStringLiteral("\f") },
            { "NEL", QStringLiteral("\u0085") },
            { "line separator", QStringLiteral("\u2028") },
            { "paragraph separator", QStringLiteral("\u2029") },
        };
        const std::vector<std::pair<const char*, Route>> routes = {
            { "paste", Route::Paste },
            { "accessible insert", Route::AccessibleInsert },
            { "accessible replace", Route::AccessibleReplace },
            { "accessible value", Route::AccessibleValue },
            { "input method commit", Route::InputMethod },
        };
        for (const auto& [routeName, route] : routes) {
            for (const auto& [breakName, lineBreak] : breaks)
                QTest::addRow("%s, %s", routeName, breakName) << route << lineBreak;
        }
        // A key types only the separators as text; Shift+Enter is a line separator to Qt.
        QTest::newRow("key, line separator") << Route::Key << QStringLiteral("\u2028");
        QTest::newRow("key, paragraph separator") << Route::Key << QStringLiteral("\u2029");
        // The empty string marks Shift+Enter: the test then presses the real key and sends no
        // character.
        QTest::newRow("key, shift+enter") << Route::Key << QString();
    }

    // "X", a break and "Y" typed at the end of "AFT": three text lines, each shown as one row.
    void everyLineBreakIsATextLine()
    {
        QFETCH(Route, route);
        QFETCH(QString, lineBreak);
        const QString text = QStringLiteral("X") + lineBreak + QStringLiteral("Y");
        switch (route) {
        case Route::Key:
            QTest::keyClicks(memo, QStringLiteral("X"));
            if (lineBreak.isEmpty()) {
                QTest::keyClick(memo, Qt::Key_Return, Qt::ShiftModifier);
            } else {
                // The separator travels as the event's text with no known key code, so the memo
                // can recognise it only by that text. sendEvent() delivers at once and takes no
                // ownership, which suits an event on the stack.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, lineBreak);
                QApplication::sendEvent(memo, &press);
            }
            QTest::keyClicks(memo, QStringLiteral("Y"));
            break;
        case Route::Paste:
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
            break;
        case Route::AccessibleInsert:
            EditableText(*memo).insertText(FirstLineEnd, text);
            break;
        case Route::AccessibleReplace:
            // Replaces the "T" at position 2 with "T" and the new text, so the result matches the
            // other routes although a real replacement took place.
            EditableText(*memo).replaceText(FirstLineEnd - 1, FirstLineEnd,
                                            QStringLiteral("T") + text);
            break;
        case Route::AccessibleValue:
            QAccessible::queryAccessibleInterface(memo)->setText(
                QAccessible::Value, QStringLiteral("AFT") + text + QStringLiteral("\nARC\n"));
            break;
        case Route::InputMethod:
            Commit(*memo, text);
            break;
        }
        const std::vector<std::string> expected = { "AFTX", "Y", "ARC" };
        QCOMPARE(Lines(*memo), expected);
        // The fourth row is the empty block after the last break. A "\r\n" taken as two breaks
        // would add an empty row between "AFTX" and "Y".
        QCOMPARE(DisplayedRows(*memo), QStringList({ "AFTX", "Y", "ARC", "" }));
    }

    void compositionEndsBeforeAnythingActs_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<QString>("expected");
        // The composition "a" follows "AFT"; where it ends, nothing lands but what the gesture
        // itself puts there ("|" marks where the composition stood: no input method runs on the
        // test's platform to commit it, so it is dropped).
        QTest::newRow("press on the next line") << "press"
                                                << "AFT|\nARC\n";
        QTest::newRow("double click on the next line") << "double click"
                                                       << "AFT|\nARC\n";
        QTest::newRow("middle click") << "middle click"
                                      << "AFT|\nARC\n";
        QTest::newRow("program moves the caret") << "SetSelStart"
                                                 << "AFT|\nARC\n";
        QTest::newRow("program rewrites a line") << "SetStrings"
                                                 << "AFT|\nBET\n";
        QTest::newRow("program inserts a line") << "Insert"
                                                << "BET\nAFT|\nARC\n";
        QTest::newRow("program deletes a line") << "Delete"
                                                << "AFT|\n";
        QTest::newRow("screen reader moves the caret") << "setCursorPosition"
                                                       << "AFT|\nARC\n";
        QTest::newRow("screen reader selects") << "setSelection"
                                               << "AFT|\nARC\n";
        // The insertion is at position 5, one past the start of "ARC", which gives "AXRC". A
        // composition committed first would shift that position by one.
        QTest::newRow("screen reader inserts") << "insertText"
                                               << "AFT|\nAXRC\n";
        QTest::newRow("screen reader deletes") << "deleteText"
                                               << "AFT|\nRC\n";
        // There is no mark here, as the line that held the composition is replaced as a whole.
        QTest::newRow("screen reader sets the text") << "setText"
                                                     << "BET\n";
    }

    void compositionEndsBeforeAnythingActs()
    {
        QFETCH(QString, gesture);
        QFETCH(QString, expected);
        Compose(*memo, QStringLiteral("a"));
        QVERIFY(Composing(*memo));
        // A composition is drawn in the layout but is not part of the document, so the text must
        // still be the starting one.
        QCOMPARE(memo->toPlainText(), StartText);

        const QTextBlock second = memo->document()->findBlockByNumber(1);
        QTextCursor atSecond(second);
        // cursorRect() is in viewport coordinates, so the clicks below go to the viewport. The
        // shift of 10 pixels moves the point from the line's start onto its text.
        const QPoint onSecond = memo->cursorRect(atSecond).center() + QPoint(10, 0);
        if (gesture == "press") {
            QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, onSecond);
        } else if (gesture == "double click") {
            QTest::mouseDClick(memo->viewport(), Qt::LeftButton, {}, onSecond);
        } else if (gesture == "middle click") {
            // A middle click pastes the selection on X11. With that emptied, any text that appears
            // can come only from the composition.
            QGuiApplication::clipboard()->clear(QClipboard::Selection);
            QTest::mouseClick(memo->viewport(), Qt::MiddleButton, {}, onSecond);
        } else if (gesture == "SetSelStart") {
            memo->SetSelStart(second.position());
        } else if (gesture == "SetStrings") {
            memo->Lines().SetStrings(1, "BET");
        } else if (gesture == "Insert") {
            memo->Lines().Insert(0, "BET");
        } else if (gesture == "Delete") {
            memo->Lines().Delete(1);
        } else if (gesture == "setCursorPosition") {
            QAccessible::queryAccessibleInterface(memo)->textInterface()->setCursorPosition(
                second.position());
        } else if (gesture == "setSelection") {
            // The leading 0 is the index of the selection; the range 4 to 7 covers "ARC".
            QAccessible::queryAccessibleInterface(memo)->textInterface()->setSelection(
                0, second.position(), second.position() + 3);
        } else if (gesture == "insertText") {
            EditableText(*memo).insertText(second.position() + 1, QStringLiteral("X"));
        } else if (gesture == "deleteText") {
            EditableText(*memo).deleteText(second.position(), second.position() + 1);
        } else if (gesture == "setText") {
            QAccessible::queryAccessibleInterface(memo)->setText(QAccessible::Value,
                                                                 QStringLiteral("BET\n"));
        }

        // Also catches a gesture name that no branch matches, since the composition would then
        // still be running.
        QVERIFY(!Composing(*memo));
        QCOMPARE(memo->toPlainText(), QString(expected).remove(QLatin1Char('|')));
    }

    void echoOfAnEndedCompositionIsDropped_data()
    {
        QTest::addColumn<QStringList>("between");
        QTest::addColumn<QString>("commit");
        QTest::addColumn<QString>("expected");
        // ibus commits a composition ended from outside it once more, after an event that
        // clears what it showed: that second commit must not land on the caret's new place.
        QTest::newRow("the same text again") << QStringList() << "a"
                                             << "AFT|\nARC\n";
        QTest::newRow("after an empty event") << QStringList { "" } << "a"
                                              << "AFT|\nARC\n";
        // A commit that differs from the ended composition cannot be its echo, so "b" lands at the
        // caret's new place.
        QTest::newRow("another text") << QStringList() << "b"
                                      << "AFT|\nbARC\n";
        // A new composition makes the next "a" a commit of its own, even though it equals the text
        // that ended before.
        QTest::newRow("after a new composition") << QStringList { "a" } << "a"
                                                 << "AFT|\naARC\n";
    }

    void echoOfAnEndedCompositionIsDropped()
    {
        QFETCH(QStringList, between);
        QFETCH(QString, commit);
        QFETCH(QString, expected);
        Compose(*memo, QStringLiteral("a"));
        const QTextBlock second = memo->document()->findBlockByNumber(1);
        QTest::mouseClick(memo->viewport(), Qt::LeftButton, {},
                          memo->cursorRect(QTextCursor(second)).center());
        QVERIFY(!Composing(*memo));
        // The block follows edits made before it, so this holds whether the composition was
        // dropped (4) or committed as "a" on the first line (5).
        QCOMPARE(memo->textCursor().position(), second.position());
        // Whether the ended composition is kept depends on the platform's input method. Both
        // outcomes are accepted: the mark in the expected text becomes "a" or nothing.
        const bool committedThere = memo->toPlainText().startsWith(QStringLiteral("AFTa"));
        for (const QString& preedit : between)
            Compose(*memo, preedit);
        Commit(*memo, commit);
        QCOMPARE(memo->toPlainText(),
                 QString(expected).replace(QLatin1Char('|'), committedThere ? "a" : ""));
    }

    void echoAfterQtsCommitIsDroppedOnce_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("inMemo");
        QTest::addColumn<QString>("inSecond");
        // "a" composed after "AFT" ends, and then ibus sends "a" twice: first its echo, where
        // something other than ibus ended the composition, then the player's own "a".
        QTest::newRow("a press on the next line") << "press"
                                                  << "AFTa\naARC\n"
                                                  << "";
        // The second memo never held the composition, yet it must drop the echo that reaches it
        // and keep only the "a" that follows.
        QTest::newRow("the focus moves to another memo") << "focus"
                                                         << "AFTa\nARC\n"
                                                         << "a";
        // Three commits and no echo: the composition itself, the repeat in the test's last branch
        // and the final "a" make "AFTaaa".
        QTest::newRow("ibus commits it of its own accord") << "ibus"
                                                           << "AFTaaa\nARC\n"
                                                           << "";
    }

    void echoAfterQtsCommitIsDroppedOnce()
    {
        QFETCH(QString, ending);
        QFETCH(QString, inMemo);
        QFETCH(QString, inSecond);
        auto* second = new TMemo(window.get());
        second->setGeometry(215, 40, 40, 170);
        // A child added to a window already on screen stays hidden until it is shown, and a hidden
        // memo could not take the click or the focus.
        second->show();
        // Installed only for this test, and removed when the function returns, before cleanup()
        // deletes the memos.
        EchoingInputMethod ibus;
        ibus.Show(QStringLiteral("a"));
        QVERIFY(Composing(*memo));
        if (ending == "press") {
            // The press should make the memo ask Qt to commit, which puts "a" after "AFT" and
            // leaves "a" as the echo. The caret then stands at the start of "ARC", where the echo
            // would land if it were not dropped.
            QTest::mouseClick(memo->viewport(), Qt::LeftButton, {},
                              testing::MemoLinePoint(*memo, 1, 0));
            ibus.Echo();
        } else if (ending == "focus") {
            QTest::mouseClick(second->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
            QVERIFY(second->hasFocus());
            ibus.Echo();
        } else {
            // Bypasses commit() and reset(), so no echo is left waiting and the next "a" is
            // genuine.
            ibus.CommitShown();
            ibus.Commit(QStringLiteral("a"));
        }
        QVERIFY(!Composing(*memo));
        // The same text as the echo, sent straight after it: a memo that went on dropping "a"
        // would lose this one.
        ibus.Commit(QStringLiteral("a"));
        QCOMPARE(memo->toPlainText(), inMemo);
        QCOMPARE(second->toPlainText(), inSecond);
    }

    void secondCommitOfTheInputMethodIsKept_data()
    {
        QTest::addColumn<QStringList>("between");
        // The input method commits the "a" it composed, of its own accord, and then commits "a"
        // again: the player's second "a", not an echo.
        QTest::newRow("the same text again") << QStringList();
        QTest::newRow("after an empty event") << QStringList { "" };
    }

    // The counterpart of the echo tests: nothing from outside ends the composition, so an equal
    // second commit must be kept, taking "AFTa" to "AFTaa".
    void secondCommitOfTheInputMethodIsKept()
    {
        QFETCH(QStringList, between);
        Compose(*memo, QStringLiteral("a"));
        Commit(*memo, QStringLiteral("a"));
        QCOMPARE(memo->toPlainText(), QStringLiteral("AFTa\nARC\n"));
        // An empty event also comes before a real echo, so it must not by itself make the memo
        // drop the next commit.
        for (const QString& preedit : between)
            Compose(*memo, preedit);
        Commit(*memo, QStringLiteral("a"));
        QCOMPARE(memo->toPlainText(), QStringLiteral("AFTaa\nARC\n"));
    }

private:
    // Owns the memo and the button as its children.
    std::unique_ptr<QWidget> window;
    TMemo* memo = nullptr;
    QPushButton* other = nullptr;
};

QTEST_MAIN(TestTextEntry)
#include "tst_textentry.moc"
