// One whole game played by clicks alone, from the starting window to the congratulation.
#include "components/messagebox.h"
#include "gamewindow.h"
#include "printing.h"

#include <QAbstractButton>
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

// What a test sees of the window and of a box while the box is open.
struct Seen {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool modal = false;
    testing::BoardRows board;
    Lines blocks;
    Lines results;
};

} // namespace

class TestWholeGame : public QObject {
    Q_OBJECT

private slots:
    void init() { window = std::make_unique<testing::GameWindow>(); }
    void cleanup()
    {
        components::SetMessageBoxObserver(nullptr);
        window.reset();
    }

    void playedByClicks()
    {
        std::vector<Seen> boxes;
        components::SetMessageBoxObserver([&](QMessageBox& box) {
            Seen seen { box.windowTitle(),   box.text(),
                        box.icon(),          {},
                        box.isModal(),       window->Board(),
                        window->BlockList(), window->ResultLines() };
            for (QAbstractButton* button : box.buttons())
                seen.buttons << button->text();
            boxes.push_back(seen);
            QTest::keyClick(&box, Qt::Key_Enter);
        });
        QCOMPARE(window->ResultLines(),
                 (Lines { "0 Valid words", "0 Unrecognized words", "6 Partial words" }));

        int placed = 0;
        for (int row = 0; row < 6; ++row) {
            for (int slot = 0; slot < 2; ++slot) {
                const std::string& block = Solution[std::size_t(row)][std::size_t(slot)];
                window->ClickMemoLine(LineOf(block));
                QCOMPARE(window->Form().CurrentPick(), block);
                window->ClickCell(slot * 3 + 2, row);
                ++placed;

                const std::string done = std::to_string(row + slot);
                const std::string partial = std::to_string(6 - row - slot);
                QCOMPARE(window->ResultLines(),
                         (Lines { done + " valid words", "0 invalid words",
                                  partial + " partial words" }));
                QCOMPARE(int(window->BlockList().size()), 12 - placed);
                QCOMPARE(window->Form().CurrentPick(), std::string("   "));
                if (placed < 12)
                    QCOMPARE(boxes.size(), std::size_t(0));
            }
        }

        QCOMPARE(boxes.size(), std::size_t(1));
        const Seen& box = boxes.front();
        QCOMPARE(box.text, QStringLiteral("Congratulations!\nYou solved it!"));
        QCOMPARE(box.title, QStringLiteral("tst_wholegame"));
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(box.buttons, QStringList { QStringLiteral("OK") });
        QVERIFY(box.modal);

        QCOMPARE(box.board, testing::SolvedBoard);
        QCOMPARE(box.blocks, Lines {});
        QCOMPARE(box.results, (Lines { "6 valid words", "0 invalid words", "0 partial words" }));
        QCOMPARE(window->Board(), box.board);
        QCOMPARE(window->BlockList(), box.blocks);
        QCOMPARE(window->ResultLines(), box.results);

        // The board keeps the window's focus, and the window coming back to the front does
        // not set the board up again.
        QCOMPARE(window->Form().focusWidget(), window->Form().StringGrid1);
        window->Form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window->Form()));
        QVERIFY(window->Form().StringGrid1->hasFocus());
        QCOMPARE(window->Board(), testing::SolvedBoard);
        QCOMPARE(boxes.size(), std::size_t(1));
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
