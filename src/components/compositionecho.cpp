// Which commit of an input method is the echo of a composition ended from outside it.
#include "compositionecho.h"

namespace components {

bool TCompositionEcho::Drops(const QString& preedit, const QString& commit, int replacementLength,
                             const QString& composed)
{
    if (!preedit.isEmpty()) {
        // A new composition: what ended before is no longer echoed.
        if (state != State::Ending)
            Become(State::Idle);
        return false;
    }
    const bool bareCommit = replacementLength == 0 && !commit.isEmpty();
    // An event that carries nothing, as ibus sends before its echo, changes nothing.
    if (!bareCommit)
        return false;
    if (state == State::Ended && composed.isEmpty() && commit == text) {
        Become(State::Idle);
        return true;
    }
    if (commit != composed || composed.isEmpty())
        Become(state == State::Ending ? State::Ending : State::Idle);
    else if (state == State::Ending)
        Become(State::Ended, commit);
    else
        Become(State::Committed, commit);
    return false;
}

void TCompositionEcho::EndBegins()
{
    Become(State::Ending);
}

void TCompositionEcho::EndFinished(const QString& dropped)
{
    if (!dropped.isEmpty())
        Become(State::Ended, dropped);
    else if (state == State::Ending)
        Become(State::Idle);
}

void TCompositionEcho::FocusLeaves()
{
    if (state == State::Committed)
        Become(State::Ended, text);
}

void TCompositionEcho::OtherInput()
{
    if (state == State::Committed)
        Become(State::Idle);
}

void TCompositionEcho::Become(State next, const QString& nextText)
{
    state = next;
    text = nextText;
}

} // namespace components
