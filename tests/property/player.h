// Random input for the property tests: a player who clicks, drags, turns the wheel, presses keys
// and pastes anywhere in the real window, and a typist who edits both memos with hostile text.
// Every event is logged, so that a failing run can say what led up to the failure.
#pragma once

#include "gamewindow.h"
#include "messageboxes.h"

#include <QPoint>
#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

class QWidget;
namespace components {
class TMemo;
}

namespace property {

// The seeds to run: those in QUILLABY_SEEDS (separated by commas or spaces) when it is set,
// so that a failing seed can be replayed alone, else the given ones and fresh random ones
// (QUILLABY_FRESH_SEEDS of them, three unless set), each printed.
std::vector<std::uint32_t> Seeds(std::vector<std::uint32_t> defaults);
// A test's data rows, one a seed (column "seed", a quint32), from Seeds(defaults).
void AddSeedRows(std::vector<std::uint32_t> defaults);
// The number of events per seed: QUILLABY_EVENTS when it is set, else the given one.
int EventCount(int defaultCount);

// What an event was, so that the checks after it know what to expect.
enum class EventKind { Memo1Click, Memo1DoubleClick, Finder, Other, Edit };

class Player {
public:
    // undoKeys: whether play includes Ctrl+Z and Ctrl+Y (with nothing typed they undo nothing).
    Player(testing::GameWindow& game, std::mt19937& random, bool undoKeys = true);

    // One random event of play: no key that types text, and no paste of text.
    EventKind Play();
    // One press of "Find one word " by mouse.
    void PressFinder();
    // One random edit of Memo1 or Memo2: typing, pasting, deleting, undoing.
    void Edit();

    // The last events, oldest first, one a line.
    std::string History() const;
    // What to print when a check fails: the seed and event, how to replay, and the history.
    std::string Failure(std::uint32_t seed, const std::string& problem) const;
    int Played() const { return played; }
    // The line of Memo1 where the selection started after the first click of the last double
    // click, which is the one that picks.
    int FirstClickLine() const { return firstClickLine; }

private:
    int Uniform(int low, int high);
    bool Chance(int percent);
    void Log(std::string text);

    // A point on a line of a memo (its characters, past its end, or a random point when the
    // line is scrolled out of view), in the memo's viewport.
    QPoint MemoLinePoint(components::TMemo& memo, int line, int column);
    QPoint RandomPoint(QWidget& widget);
    QPoint RandomCellPoint();
    QPoint AnyBoardPoint();
    components::TMemo& RandomMemo();
    QString HostileText(bool longLine);

    void Click(QWidget& widget, QPoint point, Qt::MouseButton button, Qt::KeyboardModifiers mods);
    void DoubleClick(QWidget& widget, QPoint point);
    void Drag(QWidget& widget, QPoint from, QPoint to);
    void Wheel(QWidget& widget, int notches);
    void Key(int key, Qt::KeyboardModifiers mods, const QString& text = {});
    void TypeText(components::TMemo& memo, const QString& text);

    // The gestures of a real desktop: a press on a memo's selection and a move, a middle
    // click, and pastes by every route of every kind of clipboard.
    EventKind DesktopGesture();
    // Fills the clipboard with one kind of content, text only when withText; says which.
    std::string FillClipboard(bool withText);
    // Pastes into memo by a random route: Ctrl+V or Shift+Insert (to the focused control),
    // a middle click on it, or its context menu's Paste when that is enabled.
    void Paste(components::TMemo& memo, const std::string& what);

    testing::GameWindow& game;
    std::mt19937& random;
    bool undoKeys;
    int played = 0;
    int firstClickLine = -1;
    std::deque<std::string> history;
};

// One game of a seed's run, in a fresh window: its message boxes recorded and answered, and
// the player.
class Game {
public:
    Game(std::uint32_t seed, std::mt19937& random, bool undoKeys);
    // What to print when a check fails; see Player::Failure.
    std::string Failure(const std::string& problem) const { return player.Failure(seed, problem); }

    const std::uint32_t seed;
    std::mt19937& random;
    testing::MessageBoxes boxes;
    testing::GameWindow window;
    Player player;
};

// Plays the seed of the test's data row (column "seed", from AddSeedRows) for EventCount(
// defaultEvents) events, as games of shortest to longest events (the last one cut to the events
// left), each in a fresh Game: play(game, length) plays one. Stops after a game that failed.
void PlaySeed(int defaultEvents, int shortest, int longest, bool undoKeys,
              const std::function<void(Game&, int)>& play);

// After a click on Memo1 (kind Memo1Click or Memo1DoubleClick): the line where the selection
// starts (for a double click, where its first click left it: firstClickLine), when it is a
// block-list line of three characters or more, gave its first three characters to the pick
// (highlighted from the line's start unless a double click selected a word since), else the
// pick stayed. Gives what is wrong, or "" when all is well.
std::string CheckMemo1Pick(testing::GameWindow& game, const std::string& pickBefore, EventKind kind,
                           int firstClickLine);

} // namespace property
