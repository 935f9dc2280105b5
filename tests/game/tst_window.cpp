// The main window: its size, texts, fonts, title and icon (and the image plugins that start-up
// does without), the tab cycle, the button's keys, a single activation, and the credit line.
#include "components/messagebox.h"
#include "gamewindow.h"
#include "homepage.h"
#include "messageboxes.h"
#include "printing.h"
#include "windowstates.h"

#include <QDesktopServices>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QUrl>
#include <QWindow>

using testing::GameWindow;

namespace {

// Compared with QWidget::size(), which leaves out the window frame, so the check does not depend
// on how a desktop decorates the window.
const QSize ClientSize(777, 563);

// Records the addresses that the desktop was asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    // Kept in order of arrival with repeats, so comparing with a one-element list also fails when
    // a click opens the page twice.
    QList<QUrl> urls;

public slots:
    // Found by name: setUrlHandler() is given the string "open", so this must stay a slot that
    // takes a QUrl.
    void open(const QUrl& url) { urls << url; }
};

// What a repeated setup would change: the board, the block list and the pick.
struct PlayState {
    testing::BoardText board;
    std::vector<std::string> memo1;
    std::vector<std::string> memo2;
    std::string pick;
    int blockListStart;
    // Compares member by member, so a field added above joins the check without further code,
    // provided that StateOf fills it.
    bool operator==(const PlayState&) const = default;
};

PlayState StateOf(GameWindow& game)
{
    // The values follow the order of the fields. memo1 and memo2 have the same type, so the
    // compiler would not notice if they were swapped.
    return { game.Board(), game.Memo1Lines(), game.Memo2Lines(), game.Form().CurrentPick(),
             game.Form().BlockListStart() };
}

// Places "AFT" in row 0 and picks "ARC", so that setup run again would show.
void PlayABit(GameWindow& game)
{
    game.ClickMemoLine(testing::BlockLine("AFT"));
    // Column 1 lies in the leftmost group of three, so the block fills cells 0 to 2, and row 0
    // reads "AFT", three spaces, "LOW".
    game.ClickCell(1, 0);
    game.ClickMemoLine(testing::BlockListStart);
}

} // namespace

// Qt Test runs the private slots in the order declared here, all in one process. A slot ending in
// _data is no test itself but supplies the rows for the test of that name.
class TestWindow : public QObject {
    Q_OBJECT

private slots:
    // First: a test that loads an image by name would bring the plugins in.
    void startUpLoadsNoImagePlugin();
    void clientAreaKeepsItsSize();
    void initialTexts();
    void fontsInPixels_data();
    void fontsInPixels();
    void titleAndIcon();
    void tabCycle();
    void keysOnTheButtonRunTheFinder_data();
    void keysOnTheButtonRunTheFinder();
    void activationRunsSetupOnce();
    void creditClickWithoutHandlerChangesNothing();
    void creditClickOpensTheHomePage();
};

void TestWindow::clientAreaKeepsItsSize()
{
    GameWindow game;
    TForm1& form = game.Form();
    QCOMPARE(form.size(), ClientSize);
    // Tried both larger and smaller, since a window with only a minimum or only a maximum size
    // would pass one of the two.
    form.resize(1000, 800);
    QCOMPARE(form.size(), ClientSize);
    form.resize(300, 200);
    QCOMPARE(form.size(), ClientSize);
    // Set up before the window is maximized, so that the change is not missed. Waiting for the
    // state first matters: a size read too early would be right merely because nothing had
    // happened yet.
    const testing::ReportedStates states(form.windowHandle());
    form.showMaximized();
    QTRY_VERIFY(states.Seen(Qt::WindowMaximized));
    QCOMPARE(form.size(), ClientSize);
    form.showNormal();
    QCOMPARE(form.size(), ClientSize);
}

void TestWindow::initialTexts()
{
    GameWindow game;
    // Compared character by character, so double spaces and spaces at the end of a line count.
    const std::vector<std::string> instructions = {
        "From the October 17, 2011 Mensa Puzzle Calendar:",
        "",
        "Form six 9-letter words by combining two 3-letter",
        "blocks found below with endings already placed in ",
        "the grid.  All blocks will be used.  If you do it",
        "correctly, one of the vertical columns will spell a ",
        "bonus word.",
        "",
        "Select a letter group below and click that group",
        "and then the area of the grid where it is to be ",
        "placed.   (Grid columns 1-3 for the leftmost gorup,  ",
        "columns 4-6 for the middle group.) If the grid area ",
        "clicked is already occupied, that group will be ",
        "returned to the availble group list.",
        "-----",
    };
    std::vector<std::string> lines = instructions;
    lines.insert(lines.end(), testing::ShippedBlocks.begin(), testing::ShippedBlocks.end());
    QCOMPARE(game.Memo1Lines(), lines);
    QCOMPARE(game.Memo2Lines(), testing::LayoutResults);
}

void TestWindow::fontsInPixels_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("underlined");
    QTest::newRow("window") << "Form1" << 11 << false << false;
    QTest::newRow("panel") << "Panel1" << 11 << false << false;
    QTest::newRow("finder's note") << "Label1" << 13 << false << false;
    QTest::newRow("button") << "SearchBtn" << 16 << false << false;
    QTest::newRow("instructions") << "Memo1" << 13 << false << false;
    QTest::newRow("board") << "StringGrid1" << 16 << false << false;
    QTest::newRow("results") << "Memo2" << 16 << false << false;
    QTest::newRow("credit line") << "StaticText1" << 15 << true << true;
}

// Sizes in pixels keep the text in proportion to the fixed window at any font dpi.
void TestWindow::fontsInPixels()
{
    QFETCH(QString, control);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(bool, underlined);
    GameWindow game;
    // findChild() searches only below the form, so the form itself has to be chosen by hand.
    QWidget* widget = control == QLatin1String("Form1") ? &game.Form()
                                                        : game.Form().findChild<QWidget*>(control);
    QVERIFY(widget);
    const QFont font = widget->font();
    // family() gives the family that was asked for, not the one the system found for it, so this
    // holds on a machine without Arial too.
    QCOMPARE(font.family(), QStringLiteral("Arial"));
    // pixelSize() is -1 for a font set in points, so such a font fails here whatever its size.
    QCOMPARE(font.pixelSize(), pixels);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.underline(), underlined);
}

void TestWindow::titleAndIcon()
{
    GameWindow game;
    QCOMPARE(game.Form().windowTitle(), QStringLiteral("Quillaby"));
    QVERIFY(!game.Form().windowIcon().isNull());
    // An icon never reports more than the size it can supply, so asking for 256 and getting 32
    // shows that it holds no larger image.
    QCOMPARE(game.Form().windowIcon().actualSize(QSize(256, 256)), QSize(32, 32));
    // The icon is the packaged XPM, pixel for pixel.
    const QImage shown = game.Form()
                             .windowIcon()
                             .pixmap(QSize(32, 32))
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    // Both images are converted to one format, because images of different formats never compare
    // equal.
    const QImage packaged
        = QImage(QStringLiteral(QUILLABY_ICON_XPM), "XPM").convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!packaged.isNull());
    QCOMPARE(shown, packaged);
}

void TestWindow::startUpLoadsNoImagePlugin()
{
    GameWindow game;
    // Linux lists here each file mapped into the process, shared libraries included. Where there
    // is no such file, the open fails and so does the test.
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    QStringList loaded;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        // Cutting the line at its first slash drops the addresses and permissions and leaves the
        // library's path.
        if (line.contains("/imageformats/") || line.contains("/iconengines/")
            || line.contains("libQt6Svg"))
            loaded << QString::fromLatin1(line.mid(line.indexOf('/')));
    }
    // A library is mapped in several pieces, each on a line of its own with the same path.
    loaded.removeDuplicates();
    QCOMPARE(loaded, QStringList());
}

void TestWindow::tabCycle()
{
    GameWindow game;
    TForm1& form = game.Form();
    // Starts after the button, which has the focus at first, and ends on Memo1 again, so the fifth
    // Tab proves that the cycle closes.
    const QList<QWidget*> cycle
        = { form.Memo1, form.StringGrid1, form.Memo2, form.SearchBtn, form.Memo1 };
    QCOMPARE(QApplication::focusWidget(), form.SearchBtn);
    for (QWidget* next : cycle) {
        game.PressKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // Memo1 has the focus now, so the first step back crosses the cycle's end to the button and
    // the second reaches Memo2.
    game.PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), form.SearchBtn);
    game.PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), form.Memo2);

    // Tab moved on from both memos instead of typing into them.
    QVERIFY(!form.Memo1->toPlainText().contains(QLatin1Char('\t')));
    QVERIFY(!form.Memo2->toPlainText().contains(QLatin1Char('\t')));
    QCOMPARE(form.StaticText1->focusPolicy(), Qt::NoFocus);
    QCOMPARE(form.Panel1->focusPolicy(), Qt::NoFocus);
}

void TestWindow::keysOnTheButtonRunTheFinder_data()
{
    QTest::addColumn<int>("key");
    // The cast matches the column's type, int, which the row's data must have exactly.
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestWindow::keysOnTheButtonRunTheFinder()
{
    QFETCH(int, key);
    // Declared before the window and so destroyed after it: boxes are recorded for the window's
    // whole life.
    testing::MessageBoxes boxes;
    GameWindow game;
    // Without the focus on the button, the key would test some other control.
    QCOMPARE(QApplication::focusWidget(), game.Form().SearchBtn);
    game.PressKey(Qt::Key(key));
    QCOMPARE(game.BoardRow(4), std::string("SNAKEBITE"));
    QCOMPARE(game.ResultLines(), testing::ResultLines(1, 0, 5));
    QCOMPARE(boxes.Texts(), QStringList());
}

// Takes the activation away and gives it back in three ways: by a message box, another window and
// minimizing. After each, the state must equal the one snapshot taken after play.
void TestWindow::activationRunsSetupOnce()
{
    testing::MessageBoxes boxes;
    GameWindow game;
    PlayABit(game);
    const PlayState played = StateOf(game);
    QCOMPARE(played.board[0], std::string("AFT   LOW"));
    QCOMPARE(played.pick, std::string("ARC"));

    components::ShowMessage("No word found");
    QCOMPARE(boxes.Texts(), QStringList { QStringLiteral("No word found") });
    QVERIFY(QTest::qWaitForWindowActive(&game.Form()));
    QVERIFY(StateOf(game) == played);

    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    // The form must really have lost the activation, or getting it back below would prove nothing.
    QVERIFY(QTest::qWaitForWindowActive(&other));
    game.Form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&game.Form()));
    QVERIFY(StateOf(game) == played);

    const testing::ReportedStates states(game.Form().windowHandle());
    game.Form().showMinimized();
    // Waits until the window has been minimized, so that showNormal() has something to restore.
    QTRY_VERIFY(states.Seen(Qt::WindowMinimized));
    game.Form().showNormal();
    game.Form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&game.Form()));
    QVERIFY(StateOf(game) == played);
}

// No handler is registered here, so a request to open the page is left to the platform. Whatever
// becomes of it, the game stays as it was and no box appears.
void TestWindow::creditClickWithoutHandlerChangesNothing()
{
    testing::MessageBoxes boxes;
    GameWindow game;
    PlayABit(game);
    const PlayState played = StateOf(game);
    QTest::mouseClick(game.Form().StaticText1, Qt::LeftButton);
    QVERIFY(StateOf(game) == played);
    QCOMPARE(boxes.Texts(), QStringList());
}

void TestWindow::creditClickOpensTheHomePage()
{
    testing::MessageBoxes boxes;
    GameWindow game;
    const QUrl home(QString::fromLatin1(HomePage.data(), qsizetype(HomePage.size())));
    UrlRecorder recorder;
    // The handler serves one scheme only. An address with another scheme would pass it by, leave
    // the list empty and fail the comparison below.
    QDesktopServices::setUrlHandler(home.scheme(), &recorder, "open");
    QTest::mouseClick(game.Form().StaticText1, Qt::LeftButton);
    // Removed before the comparisons, because a failing QCOMPARE returns at once and would leave
    // the handler registered.
    QDesktopServices::unsetUrlHandler(home.scheme());
    QCOMPARE(recorder.urls, QList<QUrl> { home });
    // Parsing can normalize an address, so its text is compared with the constant as well.
    QCOMPARE(recorder.urls.front().toString(), QString::fromLatin1(HomePage.data()));
    QCOMPARE(boxes.Texts(), QStringList());
}

// Supplies main() with the QApplication that widgets need. The moc output is included below
// because the Q_OBJECT classes are defined in this source file, not in a header.
QTEST_MAIN(TestWindow)
#include "tst_window.moc"
