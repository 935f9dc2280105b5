// Random input for the property tests, and the checks of the puzzle's state after each event.
#include "player.h"
#include "activation.h"
#include "input.h"
#include "invariants.h"

#include "components/ansistring.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <algorithm>
#include <array>
#include <cstdlib>

namespace property {

namespace {

    // Log drops the oldest line once there are more than this many, so a failure report holds at
    // most 40 lines of history.
    constexpr std::size_t HistoryLength = 40;
    // Stands in when QUILLABY_FRESH_SEEDS is unset, no number or negative. A zero is taken at its
    // word and adds no fresh seed.
    constexpr int DefaultFreshSeeds = 3;
    // Between a double click and the next press a player takes longer than the double-click
    // interval, else the press is a third click, which selects a whole line. The interval is
    // shortened so that waiting it out costs little.
    constexpr int DoubleClickInterval = 5;

    // Edit draws an index from 0 to 11 into this list, so it must hold at least twelve blocks.
    const std::vector<std::string>& Blocks = testing::ShippedBlocks;

    struct NamedKey {
        Qt::Key key;
        const char* name;
    };
    // Play draws an index from 0 to 7 here, so a key added to the table also needs the upper bound
    // there raised.
    const std::array<NamedKey, 8> MovingKeys = { { { Qt::Key_Left, "left" },
                                                   { Qt::Key_Right, "right" },
                                                   { Qt::Key_Up, "up" },
                                                   { Qt::Key_Down, "down" },
                                                   { Qt::Key_Home, "home" },
                                                   { Qt::Key_End, "end" },
                                                   { Qt::Key_PageUp, "page up" },
                                                   { Qt::Key_PageDown, "page down" } } };

    std::string Describe(QPoint point)
    {
        return "(" + std::to_string(point.x()) + ", " + std::to_string(point.y()) + ")";
    }

    // A null widget is a normal case: Qt reports no focus widget when nothing in the application
    // has the focus.
    std::string NameOf(const QWidget* widget)
    {
        return widget ? widget->objectName().toStdString() : std::string("nothing");
    }

} // namespace

// The defaults come by value, so the fresh seeds are appended to this function's own copy. When
// the environment names seeds, neither the defaults nor fresh ones are run.
std::vector<std::uint32_t> Seeds(std::vector<std::uint32_t> defaults)
{
    // A value of blanks alone counts as unset.
    const QString wanted = qEnvironmentVariable("QUILLABY_SEEDS");
    if (!wanted.trimmed().isEmpty()) {
        // "7, 8 9" gives 7, 8 and 9: a run of commas and blanks is one separator. A part that is
        // not a number becomes seed 0.
        std::vector<std::uint32_t> seeds;
        for (const QString& part :
             wanted.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts))
            seeds.push_back(part.toUInt());
        return seeds;
    }
    // Fixed seeds alone would prove the properties for those seeds only; fresh ones each run
    // try others, and each is printed so that a failure can be replayed.
    bool ok = false;
    // ok stays false for an unset or malformed variable, which tells that case from an explicit 0.
    const int wantedFresh = qEnvironmentVariableIntValue("QUILLABY_FRESH_SEEDS", &ok);
    const int fresh = ok && wantedFresh >= 0 ? wantedFresh : DefaultFreshSeeds;
    std::random_device device;
    for (int i = 0; i < fresh; ++i) {
        const std::uint32_t seed = device();
        qInfo("fresh seed %u (replay with QUILLABY_SEEDS=%u)", seed, seed);
        defaults.push_back(seed);
    }
    return defaults;
}

// Belongs in a test's data function, before the test that calls PlaySeed. Each row is named after
// its seed, so the test output shows which seed failed.
void AddSeedRows(std::vector<std::uint32_t> defaults)
{
    // The name and type must match the QFETCH in PlaySeed, which looks the column up by both.
    QTest::addColumn<quint32>("seed");
    for (const std::uint32_t seed : Seeds(std::move(defaults)))
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << quint32(seed);
}

// Unlike the count of fresh seeds, a zero here falls back to the default, as does a negative or
// malformed value, so the variable cannot make a test play nothing.
int EventCount(int defaultCount)
{
    bool ok = false;
    const int wanted = qEnvironmentVariableIntValue("QUILLABY_EVENTS", &ok);
    return ok && wanted > 0 ? wanted : defaultCount;
}

// Members are built in the order of their declaration: the message boxes are in place before the
// window opens, and the window exists before the player takes a reference to it. Moving player
// above window in the class would break this. The seed is kept for the failure report; the
// generator is the caller's and is not seeded again.
Game::Game(std::uint32_t gameSeed, std::mt19937& generator, bool undoKeys)
    : seed(gameSeed)
    , random(generator)
    , player(window, generator, undoKeys)
{
}

// Needs shortest to be no more than longest, as the distribution demands, and positive lengths,
// since a game of length 0 brings the loop no nearer its end.
void PlaySeed(int defaultEvents, int shortest, int longest, bool undoKeys,
              const std::function<void(Game&, int)>& play)
{
    QFETCH(quint32, seed);
    // One generator serves all games of the seed, each going on where the last one stopped. A
    // failure in a later game is therefore reached again only by playing the earlier ones too,
    // with the same event count and lengths.
    std::mt19937 random(seed);
    const int events = EventCount(defaultEvents);
    for (int played = 0; played < events;) {
        Game game(seed, random, undoKeys);
        // With 100 events and lengths of 30 to 50, draws of 45 and 40 leave 15, so a third draw of
        // 38 is cut to 15.
        const int length = std::min(std::uniform_int_distribution<int>(shortest, longest)(random),
                                    events - played);
        play(game, length);
        // A failed QVERIFY inside play returns from play alone, so the failure has to be asked for
        // here, or the next game would start on top of it.
        if (QTest::currentTestFailed())
            return;
        played += length;
    }
}

// The interval is set for the whole application and stays shortened after this player is gone.
Player::Player(testing::GameWindow& window, std::mt19937& generator, bool withUndoKeys)
    : game(window)
    , random(generator)
    , undoKeys(withUndoKeys)
{
    QApplication::setDoubleClickInterval(DoubleClickInterval);
}

// Both ends are included, and low must not exceed high. The draws of a player come from the shared
// generator, so adding, dropping or reordering one changes every later event of a seed, and old
// failing seeds no longer replay the same game.
int Player::Uniform(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(random);
}

// The draw is from 1 to 100, so 0 never succeeds, 100 always does, and 15 does for the draws 1 to
// 15.
bool Player::Chance(int percent)
{
    return Uniform(1, 100) <= percent;
}

// Play logs before it sends the input, so the focus shown is the one the event met; in Edit the
// opening click has already moved it. The count is of log lines, not of single key or mouse
// events: six backspaces logged together are one event.
void Player::Log(std::string text)
{
    ++played;
    history.push_back(std::to_string(played) + ": " + std::move(text) + " [focus "
                      + NameOf(QApplication::focusWidget()) + "]");
    if (history.size() > HistoryLength)
        history.pop_front();
}

std::string Player::History() const
{
    std::string text;
    for (const std::string& line : history)
        text += "  " + line + "\n";
    return text;
}

std::string Player::Failure(std::uint32_t seed, const std::string& problem) const
{
    // The two strings go in by one call of arg, which fills %3 and %4 in a single pass. Chained
    // calls would search the inserted problem text for place markers as well and could replace a
    // "%4" inside it.
    return QStringLiteral("seed %1, event %2: %3\nreplay with QUILLABY_SEEDS=%1; the "
                          "last events were:\n%4")
        .arg(seed)
        .arg(played)
        .arg(QString::fromStdString(problem), QString::fromStdString(History()))
        .toStdString();
}

// The bounds are inclusive, hence the minus one. The widget must be at least one pixel wide and
// high, or Uniform would get an empty range.
QPoint Player::RandomPoint(QWidget& widget)
{
    return { Uniform(0, widget.width() - 1), Uniform(0, widget.height() - 1) };
}

// The point is in viewport coordinates and inside the viewport, whichever way it was found, so
// callers can send it to memo.viewport() without a check.
QPoint Player::MemoLinePoint(components::TMemo& memo, int line, int column)
{
    // Callers draw line up to and including the line count, so a number past the last block is
    // expected here and becomes a click anywhere in the box.
    if (!memo.document()->findBlockByNumber(line).isValid())
        return RandomPoint(*memo.viewport());
    // A line scrolled out of view has coordinates outside the viewport, where a player could not
    // click.
    const QPoint point = testing::MemoLinePoint(memo, line, column);
    return memo.viewport()->rect().contains(point) ? point : RandomPoint(*memo.viewport());
}

QPoint Player::RandomCellPoint()
{
    return game.CellPoint(Uniform(0, 8), Uniform(0, 5));
}

// Mostly aims at cells, so that clicks do something, with the rest spread over every pixel of the
// board's viewport.
QPoint Player::AnyBoardPoint()
{
    return Chance(70) ? RandomCellPoint() : RandomPoint(*game.Form().StringGrid1->viewport());
}

// Each call draws anew, so a caller must keep the reference if it is to log, click and classify
// the same memo.
components::TMemo& Player::RandomMemo()
{
    return Chance(70) ? *game.Form().Memo1 : *game.Form().Memo2;
}

// For the board and the memos the widget is the viewport, not the control: a scroll area takes its
// mouse input there.
void Player::Click(QWidget& widget, QPoint point, Qt::MouseButton button,
                   Qt::KeyboardModifiers mods)
{
    QTest::mouseClick(&widget, button, mods, point);
}

void Player::DoubleClick(QWidget& widget, QPoint point)
{
    // The first click picks, and may scroll the text box to show the picked line whole, so that
    // the second press, at the same point, selects a word of another line: the pick is of the
    // line the first click left the selection on.
    QTest::mousePress(&widget, Qt::LeftButton, {}, point);
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, point);
    const components::TMemo& memo1 = *game.Form().Memo1;
    // This must be read between the two clicks, because the second press replaces the selection.
    // It is refreshed after a double click on the board too, but CheckMemo1Pick looks at it only
    // for Memo1DoubleClick.
    firstClickLine = memo1.document()->findBlock(memo1.SelStart()).blockNumber();
    QTest::mouseDClick(&widget, Qt::LeftButton, {}, point);
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, point);
    // A text box counts a press within the interval after a double click as a third click,
    // by a timer of its own that only runs out in the event loop: the player pauses, and the
    // timer's event is handled.
    if (qobject_cast<QPlainTextEdit*>(widget.parentWidget())) {
        // Twice the interval, 10 ms with the value set above, makes sure the timer is due by the
        // time events are processed.
        QTest::qSleep(2 * QApplication::doubleClickInterval());
        QCoreApplication::processEvents();
    }
}

void Player::Drag(QWidget& widget, QPoint from, QPoint to)
{
    // The widget holds the mouse from the press on, so the moves and the release go to it
    // wherever the pointer is, outside the widget too.
    QTest::mousePress(&widget, Qt::LeftButton, {}, from);
    const int steps = Uniform(1, 4);
    for (int step = 1; step <= steps; ++step) {
        // Multiplying before dividing makes the last move land exactly on the end point. From (10,
        // 10) to (50, 30) in 4 steps the moves go to (20, 15), (30, 20), (40, 25) and (50, 30).
        const QPoint at = from + (to - from) * step / steps;
        // A move is caused by no button but reports the ones held down. Without the held left
        // button the widget would see a hover, not a drag.
        QMouseEvent move(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &move);
    }
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, to);
}

void Player::Wheel(QWidget& widget, int notches)
{
    testing::TurnWheel(&widget, RandomPoint(widget), notches);
}

// The target is looked up for each key, so in a sequence a key follows the focus wherever an
// earlier one moved it; with no focus the form gets it. The text is what a keyboard would deliver
// with the key, such as the control character "\x16" for Ctrl+V.
void Player::Key(int key, Qt::KeyboardModifiers mods, const QString& text)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &game.Form();
    QTest::sendKeyEvent(QTest::Click, target, static_cast<Qt::Key>(key), text, mods);
}

// The result tells the caller which check applies: the Memo1 kinds lead to CheckMemo1Pick, and
// Other promises nothing about the pick.
EventKind Player::Play()
{
    if (Chance(8))
        return DesktopGesture();
    TForm1& form = game.Form();
    // The limits below are cumulative. A choice of 50 passes the tests for 24 and 48 and becomes a
    // drag, so drags have the 5 percent from 49 to 53. Raising one limit takes its share from the
    // next branch.
    const int choice = Uniform(1, 100);
    if (choice <= 24) {
        // A click on a line of a memo, on its letters, past its end or below the last line.
        components::TMemo& memo = RandomMemo();
        const int line = Uniform(0, memo.Lines().Count());
        // On a line of 10 characters the column runs from 0 to 13, so some clicks fall right of
        // the text.
        const int column = Uniform(0, static_cast<int>(memo.Lines().Strings(line).size()) + 3);
        const QPoint point
            = Chance(85) ? MemoLinePoint(memo, line, column) : RandomPoint(*memo.viewport());
        // A shift-click can extend the old selection rather than start a new one. It still counts
        // as Memo1Click, since CheckMemo1Pick goes by the line where the selection starts, not by
        // the point clicked.
        const bool shift = Chance(15);
        Log(std::string(shift ? "shift-click " : "click ") + NameOf(&memo) + " line "
            + std::to_string(line) + " column " + std::to_string(column) + " at "
            + Describe(point));
        Click(*memo.viewport(), point, Qt::LeftButton, shift ? Qt::ShiftModifier : Qt::NoModifier);
        return &memo == form.Memo1 ? EventKind::Memo1Click : EventKind::Other;
    }
    if (choice <= 48) {
        const QPoint point = AnyBoardPoint();
        const bool shift = Chance(15);
        Log(std::string(shift ? "shift-click" : "click") + " board at " + Describe(point));
        Click(*form.StringGrid1->viewport(), point, Qt::LeftButton,
              shift ? Qt::ShiftModifier : Qt::NoModifier);
        return EventKind::Other;
    }
    if (choice <= 53) {
        if (Chance(50)) {
            const QPoint from = AnyBoardPoint();
            // A drag may end anywhere, off the board too.
            const QPoint to
                = Chance(70) ? AnyBoardPoint() : QPoint(Uniform(-100, 400), Uniform(-100, 300));
            Log("drag board from " + Describe(from) + " to " + Describe(to));
            Drag(*form.StringGrid1->viewport(), from, to);
            return EventKind::Other;
        }
        components::TMemo& memo = RandomMemo();
        QPoint from;
        // Presses on the selection are the desktop gestures' own.
        bool clear = false;
        // The number of attempts is bounded because the selection may cover all the text in view,
        // leaving no clear point to find.
        for (int attempt = 0; attempt < 10 && !clear; ++attempt) {
            const int line = Uniform(0, memo.Lines().Count());
            from = MemoLinePoint(memo, line, Uniform(0, 8));
            const int at = memo.cursorForPosition(from).position();
            const QTextCursor selection = memo.textCursor();
            // The cursor position is the nearest gap between characters, so one position is kept
            // free on either side. With 10 to 20 selected, 9 to 21 are refused, while 8 and 22
            // will do.
            clear = !selection.hasSelection() || at < selection.selectionStart() - 1
                || at > selection.selectionEnd() + 1;
        }
        // Nothing has been sent or logged at this point, so such a call of Play leaves the event
        // count as it was.
        if (!clear)
            return EventKind::Other;
        const QPoint to = MemoLinePoint(memo, Uniform(0, memo.Lines().Count()), Uniform(0, 12));
        Log("drag " + NameOf(&memo) + " from " + Describe(from) + " to " + Describe(to));
        Drag(*memo.viewport(), from, to);
        return &memo == form.Memo1 ? EventKind::Memo1Click : EventKind::Other;
    }
    if (choice <= 58) {
        if (Chance(70)) {
            const QPoint point = AnyBoardPoint();
            Log("double click board at " + Describe(point));
            DoubleClick(*form.StringGrid1->viewport(), point);
            return EventKind::Other;
        }
        components::TMemo& memo = RandomMemo();
        const int line = Uniform(0, memo.Lines().Count());
        const QPoint point = MemoLinePoint(memo, line, Uniform(0, 5));
        Log("double click " + NameOf(&memo) + " line " + std::to_string(line) + " at "
            + Describe(point));
        DoubleClick(*memo.viewport(), point);
        return &memo == form.Memo1 ? EventKind::Memo1DoubleClick : EventKind::Other;
    }
    if (choice <= 61) {
        QWidget& widget = Chance(50) ? *form.StringGrid1->viewport() : *RandomMemo().viewport();
        const QPoint point = RandomPoint(widget);
        // The input goes to the viewport, but the control a reader knows by name is its parent.
        Log("right click " + NameOf(widget.parentWidget()) + " at " + Describe(point));
        Click(widget, point, Qt::RightButton, Qt::NoModifier);
        return EventKind::Other;
    }
    if (choice <= 80) {
        const NamedKey& key = MovingKeys[static_cast<std::size_t>(Uniform(0, 7))];
        const bool ctrl = Chance(30);
        Log(std::string(ctrl ? "ctrl+" : "") + key.name);
        Key(key.key, ctrl ? Qt::ControlModifier : Qt::NoModifier);
        return EventKind::Other;
    }
    if (choice <= 86) {
        // Qt delivers Shift+Tab as a key of its own, Key_Backtab, so sending Key_Tab with Shift
        // would not be what a keyboard sends.
        const bool back = Chance(40);
        Log(back ? "shift+tab" : "tab");
        if (back)
            Key(Qt::Key_Backtab, Qt::ShiftModifier);
        else
            Key(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        return EventKind::Other;
    }
    if (choice <= 91) {
        QWidget& widget = Chance(60) ? *form.StringGrid1->viewport() : *RandomMemo().viewport();
        // The amount is drawn apart from the sign, so a turn of zero notches cannot occur.
        int notches = Uniform(1, 3) * (Chance(50) ? 1 : -1);
        Log("wheel " + std::to_string(notches) + " over " + NameOf(widget.parentWidget()));
        Wheel(widget, notches);
        return EventKind::Other;
    }
    // Without undoKeys the choices 92 to 94 fall through to the finder, which then has 9 percent
    // instead of 6.
    if (choice <= 94 && undoKeys) {
        const bool redo = Chance(50);
        Log(redo ? "ctrl+y" : "ctrl+z");
        if (redo)
            Key(Qt::Key_Y, Qt::ControlModifier, QStringLiteral("\x19"));
        else
            Key(Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));
        return EventKind::Other;
    }
    // The finder: by mouse, or by Space or Enter while the button has the focus.
    if (QApplication::focusWidget() == form.SearchBtn && Chance(70)) {
        const bool space = Chance(50);
        Log(space ? "space on the finder" : "enter on the finder");
        if (space)
            Key(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        else
            Key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        return EventKind::Finder;
    }
    PressFinder();
    return EventKind::Finder;
}

// Public as well as part of Play, so that a test can press the finder at a moment of its own
// choosing. It goes into the history like other events.
void Player::PressFinder()
{
    QPushButton& button = *game.Form().SearchBtn;
    const QPoint point = RandomPoint(button);
    Log("click the finder at " + Describe(point));
    QTest::mouseClick(&button, Qt::LeftButton, {}, point);
}

// The length is a minimum in UTF-16 units, not exact, because whole pieces are added: with 8
// wanted and 7 there, "AFTERGLOW" brings the text to 16.
QString Player::HostileText(bool longLine)
{
    // The mixture covers letters with accents, a letter whose upper case is two letters, an
    // invisible soft hyphen, a character outside the 16-bit range, and pieces that form or nearly
    // form blocks. Changing the list or its order changes what existing seeds type.
    static const QStringList pieces
        = { QStringLiteral("a"),      QStringLiteral("Z"),        QStringLiteral("k"),
            QStringLiteral("E"),      QStringLiteral("7"),        QStringLiteral("0"),
            QStringLiteral(" "),      QStringLiteral("-"),        QStringLiteral("---"),
            QStringLiteral("é"),      QStringLiteral("É"),        QStringLiteral("ß"),
            QStringLiteral("ÿ"),      QStringLiteral("€"),        QStringLiteral("😀"),
            QStringLiteral("\u00AD"), QStringLiteral("KEB"),      QStringLiteral("sna"),
            QStringLiteral("Ert"),    QStringLiteral("AFTERGLOW") };
    QString text;
    const int length = longLine ? Uniform(200, 3000) : Uniform(1, 8);
    while (text.size() < length)
        text += pieces[Uniform(0, static_cast<int>(pieces.size()) - 1)];
    return text;
}

// The events go straight to the memo, whatever has the focus, unlike those of Key.
void Player::TypeText(components::TMemo& memo, const QString& text)
{
    // One key event for each character as the keyboard sends it, a surrogate pair together.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // In "a😀b", which is 4 units long, the emoji at index 1 takes two units and i moves on to
        // 3, giving three key events. Half a pair sent alone would be no character.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        i += length - 1;
        const QChar first = character.at(0);
        // Only ASCII letters, digits and the space get a key code, "k" becoming the code of K. For
        // the others the text of the event carries the character, which is what a text box
        // inserts.
        int key = Qt::Key_unknown;
        if (first.isLetterOrNumber() && first.unicode() < 128)
            key = first.toUpper().unicode();
        else if (first == QLatin1Char(' '))
            key = Qt::Key_Space;
        const Qt::KeyboardModifiers mods
            = first.isUpper() && first.unicode() < 128 ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::sendKeyEvent(QTest::Click, &memo, static_cast<Qt::Key>(key), character, mods);
    }
}

// Each edit starts with a real click, which gives the memo the focus and places the caret. The
// calls of Key below depend on that, as they name no memo.
void Player::Edit()
{
    TForm1& form = game.Form();
    components::TMemo& memo = Chance(25) ? *form.Memo2 : *form.Memo1;
    const std::string name = NameOf(&memo);
    const int count = memo.Lines().Count();
    // Where the edit happens: the block list more often than the instructions.
    const int first = &memo == form.Memo1 && Chance(80) ? form.BlockListStart() : 0;
    // Earlier edits may have left fewer lines than the block list's start. With 3 lines and a
    // start of 10 the range becomes 3 to 3 instead of running backwards.
    const int line = Uniform(std::min(first, count), count);
    const int column = Uniform(0, static_cast<int>(memo.Lines().Strings(line).size()));
    const QPoint point = MemoLinePoint(memo, line, column);
    // On a block-list line of Memo1 this click also leaves the first characters highlighted, as
    // CheckMemo1Pick expects, so the typing or deleting that follows acts on that selection.
    QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, point);
    if (Chance(10)) {
        // The clipboard is filled while the description is put together, so it is ready before
        // Paste chooses its route.
        Paste(memo, FillClipboard(true) + " into " + name + " line " + std::to_string(line));
        return;
    }
    // Cumulative limits again, as in Play: typing has 25 percent, a single character 5, and undo
    // and redo the last 14.
    const int choice = Uniform(1, 100);
    if (choice <= 25) {
        const QString text = HostileText(false);
        Log("type \"" + text.toStdString() + "\" into " + name + " line " + std::to_string(line));
        TypeText(memo, text);
    } else if (choice <= 30) {
        // One character typed into a line: a soft hyphen, which shows nothing and which a
        // locale's collation may pass over, or a letter that such a collation may expand.
        const QString character = Chance(70) ? QStringLiteral("\u00AD") : QStringLiteral("ß");
        Log("type one \"" + character.toStdString() + "\" into " + name + " line "
            + std::to_string(line) + " column " + std::to_string(column));
        TypeText(memo, character);
    } else if (choice <= 35) {
        // A block of its own in some letter case, on a new line of the block list.
        QString block = components::FromAnsi(Blocks[static_cast<std::size_t>(Uniform(0, 11))]);
        // Each letter is lowered or kept by its own draw, so "KEB" may come out as "kEb".
        for (QChar& c : block)
            c = Chance(50) ? c.toLower() : c;
        Log("type line \"" + block.toStdString() + "\" into " + name + " after line "
            + std::to_string(line));
        // End drops any highlight and moves behind the text. Without it the Return would replace
        // the highlighted characters and split the line there.
        Key(Qt::Key_End, Qt::NoModifier);
        Key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        TypeText(memo, block);
    } else if (choice <= 40) {
        // The line retyped in lower case, which the finder still takes for its block.
        const QString lower = components::FromAnsi(memo.Lines().Strings(line)).toLower();
        Log("retype line " + std::to_string(line) + " of " + name + " in lower case");
        // Home and Shift+End select the line without its line break, so the first character typed
        // replaces the text and the lines around it stay as they are.
        Key(Qt::Key_Home, Qt::NoModifier);
        Key(Qt::Key_End, Qt::ShiftModifier);
        TypeText(memo, lower);
    } else if (choice <= 45) {
        Log("type a line break into " + name + " line " + std::to_string(line));
        Key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    } else if (choice <= 60) {
        const bool longLine = Chance(40);
        QString text = HostileText(longLine);
        // A second line is added to short texts only; the long ones stay a single line.
        if (!longLine && Chance(50))
            text += QStringLiteral("\n") + HostileText(false);
        // A tab, a Unicode line separator and a Windows line ending test how the memo turns pasted
        // breaks and controls into lines.
        if (Chance(10))
            text += QStringLiteral("\t\u2028x\r\ny");
        QApplication::clipboard()->setText(text);
        Log("paste " + std::to_string(text.size()) + " characters into " + name + " line "
            + std::to_string(line));
        Key(Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    } else if (choice <= 72) {
        const int times = Uniform(1, 6);
        const bool backspace = Chance(50);
        Log(std::string(backspace ? "backspace x" : "delete x") + std::to_string(times) + " in "
            + name + " line " + std::to_string(line));
        for (int i = 0; i < times; ++i)
            Key(backspace ? Qt::Key_Backspace : Qt::Key_Delete, Qt::NoModifier,
                backspace ? QStringLiteral("\b") : QStringLiteral("\x7f"));
    } else if (choice <= 82) {
        // Whole lines, with their line breaks; in Memo2 the results lines most often.
        const int lines = Uniform(1, 3);
        if (&memo == form.Memo2 && Chance(70))
            QTest::mouseClick(memo.viewport(), Qt::LeftButton, {}, MemoLinePoint(memo, 2, 0));
        Log("delete " + std::to_string(lines) + " whole lines of " + name);
        Key(Qt::Key_Home, Qt::NoModifier);
        for (int i = 0; i < lines; ++i)
            Key(Qt::Key_Down, Qt::ShiftModifier);
        Key(Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
    } else if (choice <= 86) {
        Log("empty " + name);
        Key(Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
        Key(Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
    } else {
        // Ctrl+Y and Ctrl+Shift+Z are both customary for redo, so a third of these draws ask for
        // undo and the rest for redo.
        const int undo = Uniform(0, 2);
        Log(std::string(undo == 0 ? "ctrl+y" : (undo == 1 ? "ctrl+shift+z" : "ctrl+z")) + " in "
            + name);
        if (undo == 0)
            Key(Qt::Key_Y, Qt::ControlModifier, QStringLiteral("\x19"));
        else if (undo == 1)
            Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("\x1a"));
        else
            Key(Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));
    }
}

// When a selection is missing or out of view the method calls itself, which draws the memo and the
// gesture afresh. This ends because the middle click and the paste, 55 percent of the draws, need
// no selection.
EventKind Player::DesktopGesture()
{
    TForm1& form = game.Form();
    components::TMemo& memo = RandomMemo();
    const int choice = Uniform(1, 100);
    if (choice <= 45) {
        const QTextCursor selection = memo.textCursor();
        if (!selection.hasSelection())
            return DesktopGesture();
        // A point on a character of the selection, which the memo shows.
        QTextCursor on(memo.document());
        // The end of a selection is the gap behind its last character, hence the minus one: with
        // 10 to 13 selected, the positions 10, 11 and 12 each stand before a selected character.
        on.setPosition(Uniform(selection.selectionStart(), selection.selectionEnd() - 1));
        const QRect caret = memo.cursorRect(on);
        // Two pixels right of the caret the point lies on the character itself rather than on the
        // gap before it, so the press meets the selection.
        const QPoint from(caret.left() + 2, caret.center().y());
        if (!memo.viewport()->rect().contains(from))
            return DesktopGesture();
        const QPoint to = MemoLinePoint(memo, Uniform(0, memo.Lines().Count()), Uniform(0, 12));
        Log("drag " + NameOf(&memo) + " from its selection at " + Describe(from) + " to "
            + Describe(to));
        Drag(*memo.viewport(), from, to);
        return &memo == form.Memo1 ? EventKind::Memo1Click : EventKind::Other;
    }
    if (choice <= 65) {
        QWidget& widget = Chance(30) ? *form.StringGrid1->viewport() : *memo.viewport();
        const QPoint point = RandomPoint(widget);
        Log("middle click " + NameOf(widget.parentWidget()) + " at " + Describe(point));
        Click(widget, point, Qt::MiddleButton, Qt::NoModifier);
        return EventKind::Other;
    }
    // No plain text is put on the clipboard here, which keeps the promise that Play pastes none.
    Paste(memo, FillClipboard(false) + " into " + NameOf(&memo));
    return EventKind::Other;
}

std::string Player::FillClipboard(bool withText)
{
    QClipboard& clipboard = *QApplication::clipboard();
    // Kinds 0 to 3 carry no plain text and 4 to 6 do. A new kind must go on the right side of that
    // border, or play without text would begin to paste some.
    const int kind = Uniform(0, withText ? 6 : 3);
    if (kind == 0) {
        clipboard.clear();
        return "nothing";
    }
    // Allocated only after the empty case has returned, since ownership passes to the clipboard at
    // setMimeData and no other path would free it.
    auto* data = new QMimeData;
    std::string what;
    switch (kind) {
    // Nothing is added to data, so the clipboard holds an object that offers no format, a
    // different case from the cleared clipboard of kind 0.
    case 1:
        what = "no format at all";
        break;
    case 2: {
        QImage image(Uniform(1, 40), Uniform(1, 40), QImage::Format_ARGB32);
        // A QImage of a given size starts with undefined pixels.
        image.fill(Qt::blue);
        data->setImageData(image);
        what = "an image";
        break;
    }
    case 3:
        data->setHtml(QStringLiteral("<p><b>") + HostileText(false) + QStringLiteral("</b></p>"));
        what = "rich text only";
        break;
    // The two formats hold different texts, so what arrives in the memo shows which of them it
    // took.
    case 4:
        data->setHtml(QStringLiteral("<i>SNA</i>"));
        data->setText(HostileText(false));
        what = "rich text and " + std::to_string(data->text().size()) + " characters of text";
        break;
    case 5:
        data->setText(HostileText(true));
        what = std::to_string(data->text().size()) + " characters of a long line";
        break;
    default:
        // The euro sign, an emoji that needs a surrogate pair and a Cyrillic letter come first,
        // then a line break, so this paste also spans two lines.
        data->setText(QStringLiteral("\u20AC\U0001F600\u0416\r\n") + HostileText(false));
        what = "text beyond Latin-1";
        break;
    }
    clipboard.setMimeData(data);
    return what;
}

// The memo matters for the two mouse routes alone; the key routes go to whatever has the focus,
// which after Edit's click is that memo but in DesktopGesture may be another control.
void Player::Paste(components::TMemo& memo, const std::string& what)
{
    const int route = Uniform(0, 3);
    if (route == 0) {
        Log("ctrl+v: " + what);
        Key(Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    } else if (route == 1) {
        Log("shift+insert: " + what);
        Key(Qt::Key_Insert, Qt::ShiftModifier);
    } else if (route == 2) {
        const QPoint point = RandomPoint(*memo.viewport());
        Log("middle click at " + Describe(point) + ": " + what);
        Click(*memo.viewport(), point, Qt::MiddleButton, Qt::NoModifier);
    } else {
        const QPoint point = RandomPoint(*memo.viewport());
        Log("context menu paste at " + Describe(point) + ": " + what);
        QContextMenuEvent event(QContextMenuEvent::Mouse, point,
                                memo.viewport()->mapToGlobal(point));
        // If the event opens no menu there is no active popup, and the paste ends here without a
        // complaint.
        QApplication::sendEvent(memo.viewport(), &event);
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions()) {
                // The action is found by its object name, as its visible text depends on the
                // language.
                if (action->objectName() == QLatin1String("edit-paste") && action->isEnabled())
                    action->trigger();
            }
            // Triggering an action in code does not close its menu. It has to be closed and the
            // window made active again, since Key finds its target through the focus widget.
            if (!testing::CloseMenuBackToWindow(*menu, game.Form()))
                qWarning("the window did not take its activation back after a menu");
        }
    }
}

// The caller must read pickBefore ahead of the event, and call this before any further input moves
// the selection.
std::string CheckMemo1Pick(testing::GameWindow& game, const std::string& pickBefore, EventKind kind,
                           int firstClickLine)
{
    TForm1& form = game.Form();
    const components::TMemo& memo = *form.Memo1;
    const int start = memo.SelStart();
    const bool highlighted = kind == EventKind::Memo1Click;
    // After a double click the current selection may be a word on another line, so the line noted
    // between the clicks is used instead.
    const QTextBlock block = kind == EventKind::Memo1DoubleClick
        ? memo.document()->findBlockByNumber(firstClickLine)
        : memo.document()->findBlock(start);
    const int line = block.blockNumber();
    const std::string text = memo.Lines().Strings(line);
    const std::string& pick = form.CurrentPick();
    const std::string where = "after a click on line " + std::to_string(line) + " of Memo1, "
        + testing::Quoted(text.substr(0, 40)) + ", ";
    // The comparison keeps letter case: a line "sna x" must give "sna", not "SNA". A line "AB" is
    // too short to pick from, so it falls to the other branch, where the pick must be unchanged.
    if (line >= form.BlockListStart() && text.size() >= 3) {
        if (pick != text.substr(0, 3))
            return where + "the pick is " + testing::Quoted(pick);
        // A selection has to exist as well as start at the line's first character, because a bare
        // caret at column 0 has the same start.
        if (highlighted && (start != block.position() || !memo.textCursor().hasSelection()))
            return where + "its first characters are not highlighted";
    } else if (pick != pickBefore) {
        return where + "the pick changed from " + testing::Quoted(pickBefore) + " to "
            + testing::Quoted(pick);
    }
    return {};
}

} // namespace property
