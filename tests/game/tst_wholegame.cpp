// One whole game played by clicks alone, from the starting window to the congratulation.
#include "gamewindow.h"
#include "messageboxes.h"
#include "printing.h"

#include <QMessageBox>
#include <QTest>
#include <algorithm>

using Lines = std::vector<std::string>;

namespace {

// Each row's left and middle block, in the order they are placed.
const std::array<std::array<std::string, 2>, 6> Solution { {
    { "AFT", "ERG" },
    { "SCO", "UND" },
    { "DEM", "YST" },
    { "ARC", "HEN" },
    { "SNA", "KEB" },
    { "BET", "ROT" },
} };

// What a test sees of the window while a box is open.
struct Seen {
    testing::BoardText board;
    Lines blocks;
    Lines results;
};

} // namespace

class TestWholeGame : public QObject {
    Q_OBJECT

private slots:
    void init() { window = std::make_unique<testing::GameWindow>(); }
    void cleanup() { window.reset(); }

    void playedByClicks()
    {
        std::vector<Seen> seen;
        const testing::MessageBoxes boxes([&](QMessageBox&) {
            seen.push_back({ window->Board(), window->BlockList(), window->ResultLines() });
        });
        QCOMPARE(window->ResultLines(), testing::LayoutResultLines);

        int placed = 0;
        for (int row = 0; row < rules::BoardRows; ++row) {
            for (int slot = 0; slot < 2; ++slot) {
                const std::string& block = Solution[std::size_t(row)][std::size_t(slot)];
                window->ClickMemoLine(LineOf(block));
                QCOMPARE(window->Form().CurrentPick(), block);
                window->ClickCell(slot * 3 + 2, row);
                ++placed;

                // A row counts as valid once its middle block is in.
                QCOMPARE(window->ResultLines(),
                         testing::ResultLines(row + slot, 0, rules::BoardRows - row - slot));
                QCOMPARE(int(window->BlockList().size()),
                         int(testing::ShippedBlocks.size()) - placed);
                QCOMPARE(window->Form().CurrentPick(), testing::NoBlock);
                if (placed < int(testing::ShippedBlocks.size()))
                    QCOMPARE(boxes.Shown().size(), std::size_t(0));
            }
        }

        QCOMPARE(boxes.Shown().size(), std::size_t(1));
        const testing::ShownBox& box = boxes.Shown().front();
        QCOMPARE(box.text, QStringLiteral("Congratulations!\nYou solved it!"));
        QCOMPARE(box.title, QStringLiteral("tst_wholegame"));
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(box.buttons, QStringList { QStringLiteral("OK") });
        QVERIFY(box.visible);
        QVERIFY(box.modal);

        QCOMPARE(seen.size(), std::size_t(1));
        QCOMPARE(seen.front().board, testing::SolvedBoard);
        QCOMPARE(seen.front().blocks, Lines {});
        QCOMPARE(seen.front().results, testing::ResultLines(6, 0, 0));
        QCOMPARE(window->Board(), seen.front().board);
        QCOMPARE(window->BlockList(), seen.front().blocks);
        QCOMPARE(window->ResultLines(), seen.front().results);

        // The board keeps the window's focus, and the window coming back to the front does
        // not set the board up again.
        QCOMPARE(window->Form().focusWidget(), window->Form().StringGrid1);
        window->Form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window->Form()));
        QVERIFY(window->Form().StringGrid1->hasFocus());
        QCOMPARE(window->Board(), testing::SolvedBoard);
        QCOMPARE(boxes.Shown().size(), std::size_t(1));
    }

private:
    int LineOf(const std::string& block) const
    {
        const Lines lines = window->Memo1Lines();
        return int(std::find(lines.begin() + window->Form().BlockListStart(), lines.end(), block)
                   - lines.begin());
    }

    std::unique_ptr<testing::GameWindow> window;
};

QTEST_MAIN(TestWholeGame)
#include "tst_wholegame.moc"
