// Tests of TMemo: positions and lines on one scale for every member, and when OnClick comes.
#include "components/form.h"
#include "components/memo.h"
#include "input.h"
#include "printing.h"

#include <QFontInfo>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <cmath>
#include <vector>

using components::EM_LINEFROMCHAR;
using components::EM_LINEINDEX;
using components::TMemo;

namespace {

// Long enough to wrap onto several rows in a memo 120 pixels wide.
const std::string LongLine = "a line of text far too wide to stand on one row of this memo";

// "AB", "", "CDEF", the long line, each ending with a break: line starts 0, 3, 4 and 9.
const QString MemoText
    = QStringLiteral("AB\n\nCDEF\n") + QString::fromStdString(LongLine) + QLatin1Char('\n');
constexpr int LongLineStart = 9;
// Position of the break that ends the long line. LongLine has 60 characters, so this is 9 + 60 =
// 69, and the empty last line starts at 70. Both constants get their values at run time in the
// order they are defined, so this one must stay below LongLine.
const int LongLineEnd = LongLineStart + int(LongLine.size());

} // namespace

// A form holding a narrow memo bound to a handler that counts its calls.
class MemoForm : public components::TForm {
    Q_OBJECT

public:
    // The form is the parent of both widgets and deletes them, so the raw pointers are good just
    // as long as the form is.
    MemoForm()
    {
        resize(200, 320);
        memo = new TMemo(this);
        memo->setGeometry(10, 10, 120, 300);
        // The handler is given by its name as text. Renaming the slot without changing this string
        // still compiles, and then the click tests fail.
        memo->setProperty("OnClick", QStringLiteral("Clicked"));
        other = new QPushButton(QStringLiteral("Other"), this);
        other->setGeometry(140, 10, 50, 25);
        memo->setPlainText(MemoText);
    }

    TMemo* memo;
    QPushButton* other;
    int clicks = 0;
    // -1 stands for a handler that has not run: a real position is 0 or more, so the rows that
    // expect no click can check it.
    int selStartAtClick = -1;
    int selEndAtClick = -1;

    QPoint PointAt(int line, int column) const
    {
        return testing::MemoLinePoint(*memo, line, column);
    }

public slots:
    // Copies the selection while the handler runs. The tests then compare what a program's OnClick
    // would have seen, not what the selection became after the gesture ended.
    void Clicked(TObject* /*Sender*/)
    {
        ++clicks;
        selStartAtClick = memo->SelStart();
        selEndAtClick = memo->textCursor().selectionEnd();
    }
};

// Counts the paint events of the objects it filters.
class PaintCounter : public QObject {
public:
    // Keeps a reference to the caller's counter, so that variable must outlive the filter. The
    // test declares it first for that reason.
    explicit PaintCounter(int& count)
        : paints(count)
    {
    }

protected:
    // Returns false so that each event still reaches its widget: the filter counts and changes
    // nothing.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }

private:
    int& paints;
};

enum class Gesture {
    LeftClick,
    DoubleClick,
    Drag,
    ReleasedOutside,
    RightClick,
    PressOnly,
    ReleaseOnly,
    Keys
};
// Lets QTest keep a Gesture in a data column and fetch it again. It must follow the enum's
// definition and stand outside any namespace.
Q_DECLARE_METATYPE(Gesture)

class TestMemo : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so every one starts with a new form and a click
    // count of 0. The window must be active before the memo can take the keyboard focus.
    void init()
    {
        form = std::make_unique<MemoForm>();
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        form->memo->setFocus();
    }
    void cleanup() { form.reset(); }

    void positionsAndLinesAgree_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("lineStart");

        QTest::newRow("first character") << 0 << 0 << 0;
        QTest::newRow("end of the first line") << 2 << 0 << 0;
        QTest::newRow("empty line") << 3 << 1 << 3;
        QTest::newRow("inside a line") << 6 << 2 << 4;
        QTest::newRow("end of a line") << 8 << 2 << 4;
        QTest::newRow("start of the wrapped line") << LongLineStart << 3 << LongLineStart;
        QTest::newRow("last row of the wrapped line") << LongLineEnd - 1 << 3 << LongLineStart;
        QTest::newRow("end of the wrapped line") << LongLineEnd << 3 << LongLineStart;
        QTest::newRow("empty line after the final break")
            << LongLineEnd + 1 << 4 << LongLineEnd + 1;
    }
    void positionsAndLinesAgree()
    {
        QFETCH(int, position);
        QFETCH(int, line);
        QFETCH(int, lineStart);
        TMemo& memo = *form->memo;
        const QTextBlock wrapped = memo.document()->findBlockByNumber(3);
        // If the line fitted on one row, rows and text lines would be the same and the wrapped
        // cases would prove nothing.
        QVERIFY2(wrapped.layout()->lineCount() > 1, "the long line must wrap in this memo");

        QCOMPARE(memo.Perform(EM_LINEFROMCHAR, position, 0), line);
        QCOMPARE(memo.Perform(EM_LINEINDEX, line, 0), lineStart);

        // Setting the start also drops any selection, and setting the length afterwards must leave
        // the start where it is. The order matters: start first, then length.
        memo.SetSelStart(position);
        QCOMPARE(memo.SelStart(), position);
        QVERIFY(!memo.textCursor().hasSelection());

        memo.SetSelLength(2);
        QCOMPARE(memo.SelStart(), position);
        QString selected = memo.textCursor().selectedText();
        // Qt returns a selected line break as a paragraph separator, so it is turned back into the
        // newline MemoText has. Near the end fewer than two characters remain: at 69 just the last
        // break is selected, at 70 nothing.
        selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        QCOMPARE(selected, MemoText.mid(position, 2));

        // Lines() counts the same text lines: the wrapped line is one, the empty last is none.
        QCOMPARE(memo.Lines().Count(), 4);
        // The fifth entry is what Strings gives for index 4, which is past the Count of 4: an
        // empty string.
        const std::vector<std::string> lines { "AB", "", "CDEF", LongLine, "" };
        QCOMPARE(memo.Lines().Strings(line), lines[static_cast<std::size_t>(line)]);
    }

    void lineIndexOutsideTheText()
    {
        QCOMPARE(form->memo->Perform(EM_LINEINDEX, 5, 0), -1L);
        QCOMPARE(form->memo->Perform(EM_LINEINDEX, -1, 0), -1L);
    }

    void clickOnAWrappedRowGivesItsTextLine()
    {
        TMemo& memo = *form->memo;
        const QPoint lastRow = form->PointAt(3, int(LongLine.size()) - 1);
        // Makes sure the click lands on a lower row than the one the line starts on; otherwise a
        // row number taken for a line number would go unnoticed.
        QVERIFY(lastRow.y() > form->PointAt(3, 0).y());
        QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, lastRow);
        QCOMPARE(form->clicks, 1);
        const long line = memo.Perform(EM_LINEFROMCHAR, form->selStartAtClick, 0);
        QCOMPARE(line, 3L);
        QCOMPARE(memo.Lines().Strings(int(line)), LongLine);
        // The result is 9, where the text line starts, and not the start of the row that was
        // clicked.
        QCOMPARE(memo.Perform(EM_LINEINDEX, line, 0), long(LongLineStart));
    }

    void onClick_data()
    {
        QTest::addColumn<Gesture>("gesture");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selEnd");

        // The handler sees the caret the press put at "CDEF" column 2, position 6.
        QTest::newRow("left click") << Gesture::LeftClick << 1 << 6 << 6;
        // Two presses make one call, and the handler saw a bare caret at 6, not a selected word.
        QTest::newRow("double click") << Gesture::DoubleClick << 1 << 6 << 6;
        // The call comes with the selection already made, from 0 to 6, so a handler can read what
        // was dragged over.
        QTest::newRow("drag from AB to CDEF") << Gesture::Drag << 1 << 0 << 6;
        QTest::newRow("press in it, release outside") << Gesture::ReleasedOutside << 0 << -1 << -1;
        QTest::newRow("right click") << Gesture::RightClick << 0 << -1 << -1;
        QTest::newRow("press without release") << Gesture::PressOnly << 0 << -1 << -1;
        QTest::newRow("release without press") << Gesture::ReleaseOnly << 0 << -1 << -1;
        QTest::newRow("typing and moving by keys") << Gesture::Keys << 0 << -1 << -1;
    }
    void onClick()
    {
        QFETCH(Gesture, gesture);
        QFETCH(int, clicks);
        QFETCH(int, selStart);
        QFETCH(int, selEnd);
        QWidget* viewport = form->memo->viewport();
        // "CDEF" starts at 4, so column 2 is position 6.
        const QPoint target = form->PointAt(2, 2);

        switch (gesture) {
        case Gesture::LeftClick:
            QTest::mouseClick(viewport, Qt::LeftButton, {}, target);
            break;
        case Gesture::DoubleClick:
            testing::DoubleClick(viewport, target);
            break;
        case Gesture::Drag:
            QTest::mousePress(viewport, Qt::LeftButton, {}, form->PointAt(0, 0));
            QTest::mouseMove(viewport, form->PointAt(1, 0));
            QTest::mouseMove(viewport, target);
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, target);
            break;
        case Gesture::ReleasedOutside: {
            // Thirty pixels right of the viewport on the same row, so the release differs from a
            // click in its place alone.
            const QPoint outside(viewport->width() + 30, target.y());
            QTest::mousePress(viewport, Qt::LeftButton, {}, target);
            QTest::mouseMove(viewport, outside);
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, outside);
            break;
        }
        case Gesture::RightClick:
            QTest::mouseClick(viewport, Qt::RightButton, {}, target);
            break;
        case Gesture::PressOnly:
            QTest::mousePress(viewport, Qt::LeftButton, {}, target);
            break;
        case Gesture::ReleaseOnly:
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, target);
            break;
        case Gesture::Keys:
            QTest::keyClicks(form->memo, QStringLiteral("xy"));
            // Return, Space and Enter are among the keys because they press a button in other
            // controls; in a memo they must just edit the text.
            for (const Qt::Key key :
                 { Qt::Key_Return, Qt::Key_Space, Qt::Key_Left, Qt::Key_Down, Qt::Key_Enter })
                QTest::keyClick(form->memo, key);
            break;
        }

        QCOMPARE(form->clicks, clicks);
        QCOMPARE(form->selStartAtClick, selStart);
        QCOMPARE(form->selEndAtClick, selEnd);
    }

    // Enter starts a new line of the text, with or without Shift: the lines the player sees
    // are the lines the program reads.
    void shiftEnterStartsATextLine()
    {
        TMemo& memo = *form->memo;
        memo.setFocus();
        memo.SetSelStart(2);
        // In a plain Qt text edit Shift+Return puts a line separator inside the same block, and
        // the text would then keep "AB" and "X" in one line. The caret at 2 is right after "AB".
        QTest::keyClick(&memo, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(&memo, QStringLiteral("X"));
        QCOMPARE(memo.Lines().Strings(0), std::string("AB"));
        QCOMPARE(memo.Lines().Strings(1), std::string("X"));
        // One more than the 4 lines at the start: "AB", "X", "", "CDEF" and the long line.
        QCOMPARE(memo.Lines().Count(), 5);
    }

    // The layout's rows stand as far apart in every Qt, wrapped rows too, and a click on a
    // painted row reaches that row's line. The pitches are the layout's font's (Arial's
    // measures): ascent, descent and line gap, rounded up.
    void rowsStandTheLayoutsPitchApart_data()
    {
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<int>("pitch");
        QTest::newRow("the instructions, 13 px") << 13 << 15;
        QTest::newRow("15 px") << 15 << 18;
        QTest::newRow("the results, 16 px") << 16 << 19;
    }
    void rowsStandTheLayoutsPitchApart()
    {
        QFETCH(int, pixelSize);
        QFETCH(int, pitch);
        TMemo& memo = *form->memo;
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(pixelSize);
        memo.setFont(font);
        const QFontInfo face(memo.font());
        QVERIFY2(face.family() == QStringLiteral("Liberation Sans")
                     || face.family() == QStringLiteral("Arial"),
                 qPrintable(face.family() + QStringLiteral(" stands in for Arial")));
        // Every row begins with the same letters, whose ink tops are the rows' tops; the caret
        // is not drawn, the memo lacking the focus.
        memo.setPlainText(QStringLiteral("Hd\nHd\nHd Hd Hd Hd Hd Hd Hd Hd Hd Hd Hd Hd\nHd\n"));
        form->other->setFocus();
        QVERIFY2(memo.document()->findBlockByNumber(2).layout()->lineCount() > 1,
                 "the third line must wrap in this memo");
        const QImage shot = memo.viewport()->grab().toImage();
        const QColor base = memo.palette().color(QPalette::Base);
        std::vector<int> tops;
        bool inInk = false;
        for (int y = 0; y < shot.height(); ++y) {
            bool ink = false;
            for (int x = 0; x < shot.width() && !ink; ++x)
                ink = shot.pixelColor(x, y) != base;
            if (ink && !inInk)
                tops.push_back(y);
            inInk = ink;
        }
        QVERIFY2(tops.size() >= 5, qPrintable(QStringLiteral("%1 rows").arg(tops.size())));
        QCOMPARE(memo.LinePitch(), pitch);
        // On a scaled desktop, the pitch rounded up to whole screen pixels.
        const qreal ratio = memo.devicePixelRatioF();
        const int screenPitch = int(std::ceil(pitch * ratio - 1e-6));
        const int firstTop = memo.cursorRect(QTextCursor(memo.document())).top();
        for (std::size_t row = 0; row < tops.size(); ++row) {
            if (row > 0)
                QCOMPARE(tops[row] - tops[row - 1], screenPitch);
            // A click on the last pixel row of the row's pitch puts the caret on that row (Qt
            // places rows to 1/64 of a pixel).
            const qreal top = firstTop + (tops[row] - tops[0]) / ratio;
            const int lastRow = int(std::ceil(top + screenPitch / ratio - 1.0 / 64)) - 1;
            QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, QPoint(8, lastRow));
            QCOMPARE(memo.cursorRect().top(), qRound(top));
        }
    }

    // The selection is painted only while the memo has the focus.
    void selectionShowsOnlyWithFocus()
    {
        TMemo& memo = *form->memo;
        memo.SetSelStart(4);
        memo.SetSelLength(3);
        const QColor highlight = memo.palette().color(QPalette::Active, QPalette::Highlight);
        QTextCursor start(memo.document());
        start.setPosition(4);
        // Positions 4 to 7, "CDE", are on one row, so the rectangles of the carets at both ends,
        // united, cover the whole selection.
        const QRect selection = memo.cursorRect(start).united(memo.cursorRect(memo.textCursor()));

        // Paints the selection's area anew at each call and looks for a single pixel of the exact
        // highlight colour, so it reports the memo's state at that moment.
        const auto highlighted = [&] {
            const QImage image = memo.viewport()->grab(selection).toImage();
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixelColor(x, y) == highlight)
                        return true;
            return false;
        };
        QVERIFY(memo.hasFocus());
        QVERIFY(highlighted());
        // In a window that another one has made inactive, and back.
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        QVERIFY(!highlighted());
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QVERIFY(highlighted());
        // Here the window stays active and just the focus moves to the button, which is a
        // different way to lose it than the window's deactivation above.
        form->other->setFocus();
        QVERIFY(!memo.hasFocus());
        QVERIFY(!highlighted());
        // Hiding is a matter of painting alone: the selection's start is kept.
        QCOMPARE(memo.SelStart(), 4);
    }

    // Without a selection to hide, a memo that lacks the focus is not painted again when its
    // window is deactivated or activated: nothing in it changes.
    void activationRepaintsNoMemoWithoutSelection()
    {
        TMemo& memo = *form->memo;
        // The focus leaves the memo before counting starts, so that activating the form later
        // gives it to the button and not to the memo.
        form->other->setFocus();
        QWidget elsewhere;
        elsewhere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));
        // The memo's repaint for the focus it lost.
        QCoreApplication::sendPostedEvents();
        int paints = 0;
        PaintCounter counter(paints);
        memo.viewport()->installEventFilter(&counter);
        // A scroll area paints its text on the viewport and its frame on itself, so both are
        // watched.
        memo.installEventFilter(&counter);
        for (int round = 0; round < 2; ++round) {
            elsewhere.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
            // Delivers the repaints that are still queued, so that they are counted in this round
            // and not missed after the loop.
            QCoreApplication::sendPostedEvents();
            form->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(form.get()));
            QCoreApplication::sendPostedEvents();
        }
        QCOMPARE(paints, 0);
        // A selection made now still hides while the memo lacks the focus.
        memo.SetSelStart(4);
        memo.SetSelLength(3);
        // With the highlight equal to the background in the inactive colours, a selection is there
        // but can't be seen.
        QCOMPARE(memo.palette().color(QPalette::Inactive, QPalette::Highlight),
                 memo.palette().color(QPalette::Inactive, QPalette::Base));
    }

private:
    std::unique_ptr<MemoForm> form;
};

QTEST_MAIN(TestMemo)
#include "tst_memo.moc"
