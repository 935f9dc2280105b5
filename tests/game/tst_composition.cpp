// An input method's composition left open in a memo while the player picks, places and finds:
// it ends where it was typed, and the twelve blocks stay whole.
#include "gamewindow.h"
#include "input.h"
#include "invariants.h"
#include "messageboxes.h"

#include <QApplication>
#include <QTest>

using components::TMemo;
using testing::Commit;
using testing::Compose;
using testing::Composing;

class TestComposition : public QObject {
    Q_OBJECT

private slots:
    void compositionNeverLandsOnThePick_data()
    {
        QTest::addColumn<bool>("inMemo1");
        QTest::addColumn<bool>("byFinder");
        QTest::newRow("Memo1, then a board click") << true << false;
        QTest::newRow("Memo1, then the finder") << true << true;
        QTest::newRow("Memo2, then a board click") << false << false;
        QTest::newRow("Memo2, then the finder") << false << true;
    }

    // "e'" committed as "é" at the end of a memo's first line and "a" still composed there;
    // then BET is picked, and placed by a click on the board or left to the finder.
    void compositionNeverLandsOnThePick()
    {
        QFETCH(bool, inMemo1);
        QFETCH(bool, byFinder);
        testing::MessageBoxes boxes;
        testing::GameWindow game;
        TMemo& memo = inMemo1 ? *game.Form().Memo1 : *game.Form().Memo2;
        const std::string firstLine = memo.Lines().Strings(0);
        memo.setFocus();
        memo.SetSelStart(int(firstLine.size()));
        Commit(memo, QStringLiteral("\u00e9"));
        Compose(memo, QStringLiteral("a"));
        QVERIFY(Composing(memo));

        game.ClickMemoLine(testing::BlockLine("BET"));
        QCOMPARE(game.Form().CurrentPick(), std::string("BET"));
        QCOMPARE(game.Memo1Lines().at(std::size_t(testing::BlockLine("BET"))), std::string("BET"));
        if (inMemo1)
            QVERIFY(!Composing(memo));

        if (byFinder)
            QTest::mouseClick(game.Form().SearchBtn, Qt::LeftButton);
        else
            game.ClickCell(1, 5);
        QVERIFY(!Composing(memo));
        // No input method runs on the test's platform to commit the composition, so it is
        // dropped where it was typed: the "é" before it stays.
        QCOMPARE(memo.Lines().Strings(0), firstLine + "\xe9");
        if (!byFinder)
            QCOMPARE(game.BoardRow(5).substr(0, 3), std::string("BET"));
        QCOMPARE(testing::CheckBlocksWhole(game), std::string());
        // Memo2's first line holds what was typed; the counts below it are a recount.
        if (inMemo1)
            QCOMPARE(testing::CheckResultsPanel(game), std::string());
        else
            QCOMPARE(game.ResultLines(), testing::RecountedResults(game));
        QCOMPARE(boxes.Texts(), QStringList());
    }
};

QTEST_MAIN(TestComposition)
#include "tst_composition.moc"
