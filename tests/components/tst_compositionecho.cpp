// Tests of which input method commit is dropped as the echo of a composition ended from outside
// it: sequences of what the input method sends and what the memo does, and the text that lands.
#include "components/compositionecho.h"

#include <QTest>

using components::TCompositionEcho;
using State = TCompositionEcho::State;

namespace {

// Plays steps against a follower, as a memo would hear them, and gives back the text that the
// commits kept put in the memo. A step is one of:
//   "show X"       the input method shows the composition X
//   "commit X"     the input method commits X
//   "clear"        an input method event that carries nothing
//   "end"          the memo ends the composition, and the input method commits it meanwhile
//   "end, drop"    the memo ends the composition, and drops it: no input method took it
//   "end, taken"   the memo ends the composition, and the input method takes it back unused
//   "focus out"    the memo loses the focus
//   "key", "press" a key or a mouse button reaches the memo
QString Play(TCompositionEcho& echo, const QStringList& steps)
{
    QString composed;
    QString landed;
    const auto commit = [&](const QString& text) {
        if (!echo.Drops({}, text, 0, composed))
            landed += text;
        composed.clear();
    };
    for (const QString& step : steps) {
        const QString argument = step.section(QLatin1Char(' '), 1);
        if (step.startsWith(QLatin1String("show "))) {
            echo.Drops(argument, {}, 0, composed);
            composed = argument;
        } else if (step.startsWith(QLatin1String("commit "))) {
            commit(argument);
        } else if (step == QLatin1String("clear")) {
            echo.Drops({}, {}, 0, composed);
        } else if (step == QLatin1String("end")) {
            echo.EndBegins();
            commit(composed);
            echo.EndFinished({});
        } else if (step == QLatin1String("end, drop")) {
            echo.EndBegins();
            const QString dropped = composed;
            composed.clear();
            echo.EndFinished(dropped);
        } else if (step == QLatin1String("end, taken")) {
            echo.EndBegins();
            echo.Drops({}, {}, 0, composed);
            composed.clear();
            echo.EndFinished({});
        } else if (step == QLatin1String("focus out")) {
            echo.FocusLeaves();
        } else if (step == QLatin1String("key") || step == QLatin1String("press")) {
            echo.OtherInput();
        } else {
            qFatal("unknown step %s", qPrintable(step));
        }
    }
    return landed;
}

} // namespace

Q_DECLARE_METATYPE(State)

class TestCompositionEcho : public QObject {
    Q_OBJECT

private slots:
    void sequences_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("landed");
        QTest::addColumn<State>("state");
        QTest::addColumn<QString>("waitsFor");

        // ibus after the memo ends its composition: Qt's module commits it, ibus clears what it
        // showed and commits the same text again.
        QTest::newRow("ibus's echo after the memo ends it")
            << QStringList { "show a", "end", "clear", "commit a" } << "a" << State::Idle << "";
        QTest::newRow("the echo without the event that clears")
            << QStringList { "show a", "end", "commit a" } << "a" << State::Idle << "";
        QTest::newRow("the echo is dropped once")
            << QStringList { "show a", "end", "clear", "commit a", "commit a" } << "aa"
            << State::Idle << "";
        QTest::newRow("the echo of what the memo dropped")
            << QStringList { "show a", "end, drop", "commit a" } << "" << State::Idle << "";
        QTest::newRow("keys pass before the echo")
            << QStringList { "show a", "end", "key", "press", "commit a" } << "a" << State::Idle
            << "";
        QTest::newRow("still waiting for the echo")
            << QStringList { "show a", "end", "clear" } << "a" << State::Ended << "a";

        // Qt commits the composition as the focus moves on, and ibus echoes it to the new focus.
        QTest::newRow("ibus's echo after the focus moves on")
            << QStringList { "show a", "commit a", "focus out", "clear", "commit a" } << "a"
            << State::Idle << "";
        QTest::newRow("a press after the focus moved on")
            << QStringList { "show a", "commit a", "focus out", "press", "commit a" } << "a"
            << State::Idle << "";

        // The input method's own commits end nothing from outside it.
        QTest::newRow("the same text committed again")
            << QStringList { "show a", "commit a", "commit a" } << "aa" << State::Idle << "";
        QTest::newRow("again after the event that clears")
            << QStringList { "show a", "commit a", "clear", "commit a" } << "aa" << State::Idle
            << "";
        QTest::newRow("a key, then the focus moves on")
            << QStringList { "show a", "commit a", "key", "focus out", "commit a" } << "aa"
            << State::Idle << "";
        QTest::newRow("a press, then the focus moves on")
            << QStringList { "show a", "commit a", "press", "focus out", "commit a" } << "aa"
            << State::Idle << "";
        QTest::newRow("a new composition, then the focus moves on")
            << QStringList { "show a", "commit a", "show b", "focus out", "commit a" } << "aa"
            << State::Idle << "";
        QTest::newRow("a commit of part of the composition")
            << QStringList { "show ab", "commit a", "focus out", "commit a" } << "aa" << State::Idle
            << "";
        QTest::newRow("just committed")
            << QStringList { "show a", "commit a" } << "a" << State::Committed << "a";

        // Anything else the input method sends after an end is not the echo, and ends the wait.
        QTest::newRow("another text after an end")
            << QStringList { "show a", "end", "commit b", "commit a" } << "aba" << State::Idle
            << "";
        QTest::newRow("a new composition after an end")
            << QStringList { "show a", "end", "show a", "commit a" } << "aa" << State::Committed
            << "a";
        QTest::newRow("an end that the input method took back unused")
            << QStringList { "show a", "end, taken", "commit a" } << "a" << State::Idle << "";
    }

    void sequences()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, landed);
        QFETCH(State, state);
        QFETCH(QString, waitsFor);
        TCompositionEcho echo;
        QCOMPARE(Play(echo, steps), landed);
        QCOMPARE(echo.CurrentState(), state);
        QCOMPARE(echo.Text(), waitsFor);
    }
};

QTEST_GUILESS_MAIN(TestCompositionEcho)
#include "tst_compositionecho.moc"
