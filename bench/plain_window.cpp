// The game's window built with plain Qt Widgets and nothing else: the same controls, geometry,
// texts, pixel fonts, colours and icon, without the component layer or any rule of play. The
// reference that the game's start-up is measured against.
#include "quillaby.xpm"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>

namespace {

// Sizes the text in pixels rather than points, so it stays in step with the pixel geometries below
// whatever the desktop's dpi.
QFont Arial(int pixels, bool bold = false, bool underline = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

// Returns an editor owned by its parent, so callers keep the pointer only for further settings and
// must not delete it.
QPlainTextEdit* Memo(QWidget* parent, const QRect& geometry, int pixels, const QString& text)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setFont(Arial(pixels));
    memo->setGeometry(geometry);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab then moves the focus on instead of typing a tab character, which the tab order set in
    // main relies on.
    memo->setTabChangesFocus(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setPlainText(text);
    return memo;
}

// Fifteen lines up to the dashes, then twelve blocks, one per line. The final newline leaves an
// empty last line.
const char* const Instructions = "From the October 17, 2011 Mensa Puzzle Calendar:\n"
                                 "\n"
                                 "Form six 9-letter words by combining two 3-letter\n"
                                 "blocks found below with endings already placed in \n"
                                 "the grid.  All blocks will be used.  If you do it\n"
                                 "correctly, one of the vertical columns will spell a \n"
                                 "bonus word.\n"
                                 "\n"
                                 "Select a letter group below and click that group\n"
                                 "and then the area of the grid where it is to be \n"
                                 "placed.   (Grid columns 1-3 for the leftmost gorup,  \n"
                                 "columns 4-6 for the middle group.) If the grid area \n"
                                 "clicked is already occupied, that group will be \n"
                                 "returned to the availble group list.\n"
                                 "-----\n"
                                 "AFT\nARC\nBET\nDEM\nERG\nHEN\nKEB\nROT\nSCO\nSNA\nUND\nYST\n";
// The counts agree with the board built in main: six rows holding only their endings make 6
// partial words and 0 of the others.
const char* const Results
    = "Results so far:\n\n0 Valid words\n0 Unrecognized words\n6 Partial words\n \n";
// One ending per board row, top to bottom, with exactly three letters each: the fill loop reads
// indexes 0 to 2.
const char* const Endings[] = { "LOW", "REL", "IFY", "EMY", "ITE", "HAL" };

} // namespace

// Everything sits at absolute positions with no layouts, so a change to one geometry moves nothing
// else. The heap-allocated controls belong to the window or the panel and are deleted with them.
int main(int argc, char* argv[])
{
    // Must come before any widget or pixmap is made. Being declared first, it is also destroyed
    // last, after the window.
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quillaby"));
    window.setWindowIcon(QIcon(QPixmap(quillaby)));
    window.setFont(Arial(11));
    window.setFixedSize(777, 563);

    auto* panel = new QFrame(&window);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    // The panel's 541 pixels and the credit line's 22 fill the window's height of 563.
    panel->setGeometry(0, 0, 777, 541);

    auto* label = new QLabel(panel);
    label->setFont(Arial(13));
    label->setGeometry(456, 384, 259, 57);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setText(QStringLiteral("The button below will find one word each time it is clicked. "
                                  " Any incorrectly placed letter groups will  be removed from "
                                  "the grid."));

    auto* button = new QPushButton(panel);
    button->setFont(Arial(16));
    button->setGeometry(462, 453, 219, 25);
    button->setText(QStringLiteral("Find one word "));

    QPlainTextEdit* instructions
        = Memo(panel, { 36, 16, 361, 521 }, 13, QString::fromLatin1(Instructions));
    // Starts from the editor's own palette and changes only the background role, so text and
    // selection colours stay as they were.
    QPalette yellow = instructions->palette();
    yellow.setColor(QPalette::Base, QColor(255, 255, 221));
    instructions->setPalette(yellow);
    instructions->setAccessibleName(QStringLiteral("Blocks"));

    // Built as the game builds its board: headers hidden and sized before there are rows.
    auto* board = new QTableWidget(panel);
    board->setFont(Arial(16));
    board->setGeometry(448, 56, 233, 153);
    board->setAccessibleName(QStringLiteral("Board"));
    for (QHeaderView* header : { board->horizontalHeader(), board->verticalHeader() }) {
        header->hide();
        // Lowers the style's own minimum, which could otherwise hold the sections above the 25
        // pixels set below.
        header->setMinimumSectionSize(1);
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setDefaultSectionSize(25);
    }
    board->setRowCount(6);
    board->setColumnCount(9);
    board->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Six rows of 25 need 150 pixels, while the frame of 2 on each side leaves 149 of the 153, so
    // an as-needed policy could bring up a bar.
    board->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    board->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the board for the next control instead of stepping through its 54 cells.
    board->setTabKeyNavigation(false);
    board->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    board->setLineWidth(2);
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 9; ++col) {
            // Columns 0 to 5 start as a space and 6 to 8 take the ending: row 0 gets L, O, W, and
            // row 3, column 8 gets index 2 of "EMY", the Y.
            const QString letter
                = col < 6 ? QStringLiteral(" ") : QString(QLatin1Char(Endings[row][col - 6]));
            auto* cell = new QTableWidgetItem(letter);
            cell->setTextAlignment(Qt::AlignCenter);
            // The table takes ownership of the item. The row and column counts must be set by now,
            // as an item outside them is not placed.
            board->setItem(row, col, cell);
        }
    }

    QPlainTextEdit* results = Memo(panel, { 456, 232, 233, 113 }, 16, QString::fromLatin1(Results));
    results->setAccessibleName(QStringLiteral("Results"));

    auto* credit = new QLabel(&window);
    credit->setFont(Arial(15, true, true));
    QPalette blue = credit->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    credit->setPalette(blue);
    credit->setGeometry(0, 541, 777, 22);
    credit->setCursor(Qt::PointingHandCursor);
    credit->setAlignment(Qt::AlignCenter);
    credit->setText(
        QStringLiteral("Quillaby, by the Quillaby team: click here to visit its home page"));

    // Each call puts its second control right after its first, so the calls run in chain order:
    // button, instructions, board, results.
    QWidget::setTabOrder(button, instructions);
    QWidget::setTabOrder(instructions, board);
    QWidget::setTabOrder(board, results);
    button->setFocus();

    // On a free area of 1920 x 1080 at the origin this gives 960 - 388 = 572 and 540 - 281 = 259.
    // The size leaves out the title bar, and with no screen the position is left to the platform.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(),
                                        screen->availableGeometry())
                        .topLeft());
    window.show();
    window.activateWindow();
    return QApplication::exec();
}
