// Tests of the grid's arithmetic: its pitch, its cells' rectangles and which cell a point is on,
// at whole and fractional scales of the desktop.
#include "components/gridgeometry.h"
#include "components/screenpixels.h"

#include <QTest>

using components::TGridGeometry;

namespace {

// The board: 9 by 6 cells of 24 by 24 layout pixels, each with its line.
TGridGeometry Board(qreal ratio)
{
    return { 9, 6, 24, 24, ratio };
}

} // namespace

class TestGridGeometry : public QObject {
    Q_OBJECT

private slots:
    void screenPixels_data()
    {
        QTest::addColumn<qreal>("pixels");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<int>("wholeIn");

        QTest::newRow("whole") << qreal(30) << true << 30;
        QTest::newRow("a hair short of whole") << 107.99999999999999 << true << 108;
        QTest::newRow("a hair over whole") << 30.0000001 << true << 30;
        QTest::newRow("a quarter") << 31.25 << false << 31;
        QTest::newRow("just short of whole") << 36.999 << false << 36;
        QTest::newRow("a half") << 0.5 << false << 0;
    }
    void screenPixels()
    {
        QFETCH(qreal, pixels);
        QFETCH(bool, whole);
        QFETCH(int, wholeIn);
        QCOMPARE(components::IsWholeScreenPixels(pixels), whole);
        QCOMPARE(components::WholeScreenPixelsIn(pixels), wholeIn);
    }

    void screenPitch_data()
    {
        QTest::addColumn<int>("colWidth");
        QTest::addColumn<int>("rowHeight");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("pitch");
        QTest::addColumn<int>("line");
        QTest::addColumn<QRect>("cell12");

        // Where layout pixels serve, the pitch is empty and the screen's rectangles unused.
        QTest::newRow("at 1") << 24 << 24 << qreal(1) << QSize() << 0 << QRect();
        QTest::newRow("at 2") << 24 << 24 << qreal(2) << QSize() << 0 << QRect();
        QTest::newRow("at 1.2, where 25 layout pixels are 30 screen pixels")
            << 24 << 24 << qreal(1.2) << QSize() << 0 << QRect();
        QTest::newRow("at 1.25") << 24 << 24 << qreal(1.25) << QSize(31, 31) << 1
                                 << QRect(31, 62, 30, 30);
        QTest::newRow("at 1.5, lines two pixels wide")
            << 24 << 24 << qreal(1.5) << QSize(37, 37) << 2 << QRect(37, 74, 35, 35);
        QTest::newRow("at 1.75") << 24 << 24 << qreal(1.75) << QSize(43, 43) << 2
                                 << QRect(43, 86, 41, 41);
        QTest::newRow("at 1.2, rows fractional, columns whole")
            << 24 << 20 << qreal(1.2) << QSize(30, 25) << 1 << QRect(30, 50, 29, 24);
        QTest::newRow("at 1.25, columns and rows apart")
            << 30 << 20 << qreal(1.25) << QSize(38, 26) << 1 << QRect(38, 52, 37, 25);
    }
    void screenPitch()
    {
        QFETCH(int, colWidth);
        QFETCH(int, rowHeight);
        QFETCH(qreal, ratio);
        QFETCH(QSize, pitch);
        QFETCH(int, line);
        QFETCH(QRect, cell12);
        const TGridGeometry grid { 9, 6, colWidth, rowHeight, ratio };
        QCOMPARE(grid.ScreenPitch(), pitch);
        QCOMPARE(grid.DrawnInScreenPixels(), !pitch.isEmpty());
        if (pitch.isEmpty())
            return;
        QCOMPARE(grid.ScreenLineWidth(), line);
        QCOMPARE(grid.ScreenCellRect(1, 2), cell12);
    }

    void cellRect_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QPoint>("cell");
        QTest::addColumn<QRect>("rect");

        const auto row = [](const char* name, qreal ratio, QPoint cell, QRect rect) {
            QTest::newRow(name) << ratio << cell << rect;
        };
        row("first cell at 1", 1, { 0, 0 }, { 0, 0, 24, 24 });
        row("second column at 1", 1, { 1, 0 }, { 25, 0, 24, 24 });
        row("last cell at 1", 1, { 8, 5 }, { 200, 125, 24, 24 });
        row("last row at 2", 2, { 1, 5 }, { 25, 125, 24, 24 });
        row("last cell at 2", 2, { 8, 5 }, { 200, 125, 24, 24 });
        // At a fractional scale, the layout pixels that cover the cell's screen pixels: some
        // cells a pixel wider or higher, and the grid a few pixels narrower than at 1.
        row("second column at 1.25", 1.25, { 1, 0 }, { 24, 0, 25, 24 });
        row("third column, last row at 1.25", 1.25, { 2, 5 }, { 49, 124, 25, 24 });
        row("last cell at 1.25", 1.25, { 8, 5 }, { 198, 124, 25, 24 });
        row("second column at 1.5", 1.5, { 1, 0 }, { 24, 0, 24, 24 });
        row("third column at 1.5", 1.5, { 2, 0 }, { 49, 0, 24, 24 });
        row("last cell at 1.5", 1.5, { 8, 5 }, { 197, 123, 24, 24 });
        row("last row at 1.75", 1.75, { 0, 5 }, { 0, 122, 24, 25 });
        row("last cell at 1.75", 1.75, { 8, 5 }, { 196, 122, 24, 25 });
        row("right of the last column at 1", 1, { 9, 0 }, {});
        row("right of the last column at 1.25", 1.25, { 9, 0 }, {});
        row("left of the first column", 1.25, { -1, 0 }, {});
        row("below the last row", 1, { 0, 6 }, {});
        row("above the first row", 1.5, { 0, -1 }, {});
    }
    void cellRect()
    {
        QFETCH(qreal, ratio);
        QFETCH(QPoint, cell);
        QFETCH(QRect, rect);
        QCOMPARE(Board(ratio).CellRect(cell.x(), cell.y()), rect);
    }

    void cellAt_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QPointF>("position");
        QTest::addColumn<QPoint>("cell");

        const QPoint none(-1, -1);
        const auto row = [](const char* name, qreal ratio, QPointF position, QPoint cell) {
            QTest::newRow(name) << ratio << position << cell;
        };
        row("first pixel at 1", 1, { 0, 0 }, { 0, 0 });
        row("a cell's line is the cell's at 1", 1, { 24, 24 }, { 0, 0 });
        row("next column at 1", 1, { 25, 0 }, { 1, 0 });
        row("a fraction inside the line at 1", 1, { 24.9, 24.9 }, { 0, 0 });
        row("last pixel at 1", 1, { 224, 149 }, { 8, 5 });
        row("right of the grid at 1", 1, { 225, 0 }, none);
        row("below the grid at 1", 1, { 0, 150 }, none);
        row("left of the grid", 1, { -0.5, 3 }, none);
        row("above the grid", 1.25, { 3, -1 }, none);
        row("a line at 2", 2, { 24.5, 0 }, { 0, 0 });
        row("next column at 2", 2, { 25, 0 }, { 1, 0 });
        // Whole layout pixels stand for the screen pixels under their middle.
        row("last layout pixel of the first column at 1.25", 1.25, { 24, 0 }, { 0, 0 });
        row("first layout pixel of the second column at 1.25", 1.25, { 25, 0 }, { 1, 0 });
        row("a pixel in the ninth column at 1.25", 1.25, { 200, 0 }, { 8, 0 });
        row("past the narrower grid at 1.25", 1.25, { 224, 0 }, none);
        row("end of the second column at 1.5", 1.5, { 48, 0 }, { 1, 0 });
        row("the third column starts a pixel early at 1.5", 1.5, { 49, 0 }, { 2, 0 });
        row("last row at 1.5", 1.5, { 0, 123 }, { 0, 5 });
        // A fractional position is the screen pixel at it: 24.8 layout pixels is screen pixel
        // 31, the first of the second column.
        row("a screen pixel's corner at 1.25", 1.25, { 24.8, 0 }, { 1, 0 });
        row("just short of it", 1.25, { 24.79, 0 }, { 0, 0 });
        // Screen pixel 108 starts the fourth column; its corner, in layout pixels, times the
        // scale comes back a hair short of 108.
        row("a corner that comes back a hair short at 1.45", 1.45, { 108 / 1.45, 0 }, { 3, 0 });
        row("the same row-wise", 1.45, { 0, 108 / 1.45 }, { 0, 3 });
    }
    void cellAt()
    {
        QFETCH(qreal, ratio);
        QFETCH(QPointF, position);
        QFETCH(QPoint, cell);
        QCOMPARE(Board(ratio).CellAt(position), cell);
    }

    // The middle of each cell's rectangle hits that cell, at each scale: a click there is
    // the cell's.
    void middleOfEachCellHitsIt_data()
    {
        QTest::addColumn<qreal>("ratio");
        for (const qreal ratio : { 1.0, 1.25, 1.45, 1.5, 1.75, 2.0 })
            QTest::addRow("at %g", ratio) << ratio;
    }
    void middleOfEachCellHitsIt()
    {
        QFETCH(qreal, ratio);
        const TGridGeometry grid = Board(ratio);
        for (int row = 0; row < grid.rows; ++row) {
            for (int col = 0; col < grid.cols; ++col)
                QCOMPARE(grid.CellAt(grid.CellRect(col, row).center()), QPoint(col, row));
        }
    }
};

QTEST_GUILESS_MAIN(TestGridGeometry)
#include "tst_gridgeometry.moc"
