// Which commit of an input method is the echo of a composition ended from outside it.
#pragma once

#include <QString>

namespace components {

// ibus commits a composition twice when something other than ibus ends it: Qt's ibus module
// commits the text it last showed, then resets ibus, which commits that text once more (after
// an event that clears what it showed) to whatever has the focus by then, such as the pick's
// line. Such an end comes from the memo (EndComposition, before a press or an edit of the
// program's acts) or from Qt, which commits the composition when the focus moves on, just
// before the memo loses it. Seen with ibus 1.5.27 and Qt 6.4.2, Debian 12: make Drops() keep
// every commit and run ctest -R e2e_input_method_ibus, which then waits in vain for BET picked.
// With ibus 1.5.32 and Qt 6.8.2, Debian 13, no echo comes (Qt's module commits as on 6.4), and
// the wait ends at the input method's next commit or composition. Which ibus runs is not the
// program's to know, so the rule stays on both.
//
// The echo is the input method's next commit after such an end, of the same text, with nothing
// composed in between: it is dropped, once. A commit that the input method makes of its own
// accord ends nothing from outside, so a commit of the same text after it is the player's and
// is kept. The input method is the application's, so one follower serves every memo: the
// echo lands wherever the focus has gone.
class TCompositionEcho {
public:
    enum class State {
        // Every commit is kept.
        Idle,
        // The memo is ending its composition: what the input method commits now ends it.
        Ending,
        // The input method has just committed the whole composition shown. If the memo loses
        // the focus before anything else reaches it, that was Qt's commit for the move.
        Committed,
        // A composition ended from outside: Text() committed next is the echo.
        Ended,
    };

    State CurrentState() const { return state; }
    // The text of a Committed or Ended composition; "" otherwise.
    const QString& Text() const { return text; }

    // An input method event that shows preedit, commits commit in place of replacementLength
    // characters, or does neither; composed is the composition shown before it. Returns whether
    // the event is the echo, to be dropped.
    bool Drops(const QString& preedit, const QString& commit, int replacementLength,
               const QString& composed);
    // The memo, which has the focus, asks the input method to end its composition, and then
    // drops what it did not take: dropped, or "".
    void EndBegins();
    void EndFinished(const QString& dropped);
    // The memo that has the focus loses it.
    void FocusLeaves();
    // A key or a mouse button reaches the memo.
    void OtherInput();

private:
    void Become(State next, const QString& nextText = QString());

    State state = State::Idle;
    QString text;
};

} // namespace components
