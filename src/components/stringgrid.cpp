// A grid of one-line text cells with a current cell, raising OnClick when it is chosen.
#include "stringgrid.h"

#include "events.h"

#include "ansistring.h"
#include "controls.h"
#include "gridgeometry.h"
#include "wheelrouting.h"

#include <QAbstractTableModel>
#include <QAccessible>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace components {

// The cell texts, as bytes, behind the view.
class TGridCells final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : rows;
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : cols;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const QString shown = FromAnsi(text[Slot(index.column(), index.row())]);
        if (role == Qt::DisplayRole)
            return shown;
        if (role == Qt::AccessibleTextRole) {
            // Only the current cell says where it is: a screen reader reads a whole row on a
            // move up or down, and the place repeated in each of its nine cells drowns the
            // letters. It says only what its last move changed, as screen readers say of a
            // table's cells: the column on a move along the row, the row on one up or down.
            const QString letters = shown.trimmed().isEmpty() ? QStringLiteral("empty") : shown;
            if (QPoint(index.column(), index.row()) != currentAt)
                return letters;
            QString place;
            if (rowSaid)
                place += QStringLiteral("row %1, ").arg(index.row() + 1);
            if (columnSaid)
                place += QStringLiteral("column %1, ").arg(index.column() + 1);
            return place + letters;
        }
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return {};
    }

    QVariant headerData(int /*section*/, Qt::Orientation /*orientation*/,
                        int /*role*/) const override
    {
        return {};
    }

    // Not selectable as the view's items: a screen reader would say of each cell that is not
    // selected that it is not (Orca 48 does, after every cell of a row it reads), and the
    // selection is the grid's own rectangle, drawn by TGridCellDrawing. Qt's cell then is not
    // focusable either, a state it takes from the same flag; Orca 43 and 48 follow the focus
    // to the current cell all the same.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

    void Resize(int newCols, int newRows)
    {
        beginResetModel();
        std::vector<std::string> resized(static_cast<std::size_t>(newCols * newRows));
        for (int r = 0; r < std::min(rows, newRows); ++r)
            for (int c = 0; c < std::min(cols, newCols); ++c)
                resized[static_cast<std::size_t>(r * newCols + c)] = std::move(text[Slot(c, r)]);
        text = std::move(resized);
        cols = newCols;
        rows = newRows;
        endResetModel();
    }

    bool Contains(int col, int row) const
    {
        return col >= 0 && col < cols && row >= 0 && row < rows;
    }
    const std::string& Get(int col, int row) const { return text[Slot(col, row)]; }

    // True when the cell's text changed.
    bool Set(int col, int row, const std::string& value)
    {
        if (text[Slot(col, row)] == value)
            return false;
        text[Slot(col, row)] = value;
        const QModelIndex changed = index(row, col);
        emit dataChanged(changed, changed, { Qt::DisplayRole, Qt::AccessibleTextRole });
        return true;
    }

    int cols = 0;
    int rows = 0;
    // The grid's current cell, (column, row), which alone says its place, and which parts of
    // its place it says: both once the grid takes the focus.
    QPoint currentAt;
    bool rowSaid = true;
    bool columnSaid = true;

private:
    std::size_t Slot(int col, int row) const { return static_cast<std::size_t>(row * cols + col); }

    std::vector<std::string> text;
};

// Draws the cells of the grid's selection as selected, as the view would its selected items.
class TGridCellDrawing final : public QStyledItemDelegate {
public:
    explicit TGridCellDrawing(TStringGrid& drawn)
        : QStyledItemDelegate(&drawn)
        , grid(drawn)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (grid.Selection().contains(index.column(), index.row()))
            option->state |= QStyle::State_Selected;
    }

private:
    const TStringGrid& grid;
};

TStringGrid::TStringGrid(QWidget* parent)
    : QTableView(parent)
    , cells(new TGridCells(this))
{
    FollowFontPixelSize(*this);
    setModel(cells);
    setItemDelegate(new TGridCellDrawing(*this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    for (QHeaderView* header : { horizontalHeader(), verticalHeader() }) {
        header->setMinimumSectionSize(1);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setAutoScroll(false);
    setDragEnabled(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    cells->Resize(5, 5);
    ApplySectionSizes();
    MoveCurrent({ 0, 0 });
    // The wheel goes to the control under the pointer; the focused grid takes it from them. A
    // notch aimed at another control of the window is the grid's only while the grid has the
    // focus, and so never while that control or a box of the program has it.
    wheelRouter
        = std::make_unique<TWheelRouter>(*this, [this](QWheelEvent& wheel) { wheelEvent(&wheel); });
}

TStringGrid::~TStringGrid() = default;

int TStringGrid::ColCount() const
{
    return cells->cols;
}

int TStringGrid::RowCount() const
{
    return cells->rows;
}

void TStringGrid::SetColCount(int count)
{
    cells->Resize(std::max(count, 1), cells->rows);
    ApplySectionSizes();
    MoveCurrent(Clamped(current));
}

void TStringGrid::SetRowCount(int count)
{
    cells->Resize(cells->cols, std::max(count, 1));
    ApplySectionSizes();
    MoveCurrent(Clamped(current));
}

void TStringGrid::SetDefaultColWidth(int width)
{
    colWidth = width;
    ApplySectionSizes();
}

void TStringGrid::SetDefaultRowHeight(int height)
{
    rowHeight = height;
    ApplySectionSizes();
}

void TStringGrid::ApplySectionSizes()
{
    // Each section holds its cell and the one-pixel grid line after it.
    horizontalHeader()->setDefaultSectionSize(colWidth + 1);
    verticalHeader()->setDefaultSectionSize(rowHeight + 1);
}

std::string TStringGrid::Cells(int col, int row) const
{
    return cells->Contains(col, row) ? cells->Get(col, row) : std::string();
}

void TStringGrid::SetCells(int col, int row, const std::string& text)
{
    if (!cells->Contains(col, row))
        throw std::out_of_range("Grid index out of range (" + std::to_string(col) + ", "
                                + std::to_string(row) + ")");
    if (!cells->Set(col, row, text))
        return;
    // Qt's bridge passes on no change of a table's data: told as the cell's new name.
    TellRenamed({ col, row });
}

QAccessibleInterface* TStringGrid::AccessibleCell(QPoint cell) const
{
    QAccessibleInterface* table = QAccessible::isActive()
        ? QAccessible::queryAccessibleInterface(const_cast<TStringGrid*>(this))
        : nullptr;
    if (!table || !table->tableInterface())
        return nullptr;
    return table->tableInterface()->cellAt(cell.y(), cell.x());
}

void TStringGrid::TellRenamed(QPoint cell)
{
    if (QAccessibleInterface* object = AccessibleCell(cell)) {
        QAccessibleEvent renamed(object, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
    }
}

void TStringGrid::SayCurrentCell()
{
    QAccessibleInterface* table
        = QAccessible::isActive() ? QAccessible::queryAccessibleInterface(this) : nullptr;
    if (!table || !table->tableInterface() || !hasFocus())
        return;
    QAccessibleEvent focused(this, QAccessible::Focus);
    focused.setChild(table->indexOfChild(table->tableInterface()->cellAt(Row(), Col())));
    QAccessible::updateAccessibility(&focused);
}

void TStringGrid::focusInEvent(QFocusEvent* event)
{
    // Coming from another control, the player hears the whole place: named anew before the
    // cell is focused, and by the move of a press that takes the focus, which comes just
    // after this.
    wholePlaceAtPress = event->reason() == Qt::MouseFocusReason;
    if (!cells->rowSaid || !cells->columnSaid) {
        cells->rowSaid = cells->columnSaid = true;
        TellRenamed(current);
    }
    QTableView::focusInEvent(event);
    // The view tells a screen reader of its current cell only when that cell changes: focused,
    // the grid says where it is, as each move of the cell does. Once the grid's own focus has
    // been told, which comes after this.
    QMetaObject::invokeMethod(this, &TStringGrid::SayCurrentCell, Qt::QueuedConnection);
}

QRect TStringGrid::CellRect(int col, int row) const
{
    return visualRect(cells->index(row, col));
}

TGridGeometry TStringGrid::Geometry() const
{
    return { ColCount(), RowCount(), colWidth, rowHeight, viewport()->devicePixelRatioF() };
}

QRect TStringGrid::visualRect(const QModelIndex& index) const
{
    if (!index.isValid())
        return QTableView::visualRect(index);
    return Geometry().CellRect(index.column(), index.row());
}

QModelIndex TStringGrid::indexAt(const QPoint& position) const
{
    const QPoint cell = Geometry().CellAt(QPointF(position));
    return cell.x() < 0 ? QModelIndex() : cells->index(cell.y(), cell.x());
}

void TStringGrid::paintEvent(QPaintEvent* event)
{
    const TGridGeometry geometry = Geometry();
    if (!geometry.DrawnInScreenPixels()) {
        QTableView::paintEvent(event);
        return;
    }
    // The same drawing as the table's own, in screen pixels: the painter's scale undone, the
    // font scaled instead.
    const qreal ratio = geometry.ratio;
    QPainter painter(viewport());
    painter.scale(1 / ratio, 1 / ratio);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QFont font = option.font;
    if (font.pixelSize() > 0)
        font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * ratio)));
    else
        font.setPointSizeF(font.pointSizeF() * ratio);
    option.font = font;
    option.fontMetrics = QFontMetrics(font);
    const QModelIndex currentCell = currentIndex();
    const bool focused = hasFocus() || viewport()->hasFocus();
    for (int row = 0; row < RowCount(); ++row) {
        for (int col = 0; col < ColCount(); ++col) {
            const QModelIndex index = cells->index(row, col);
            QStyleOptionViewItem cell = option;
            cell.rect = geometry.ScreenCellRect(col, row);
            if (focused && index == currentCell)
                cell.state |= QStyle::State_HasFocus;
            itemDelegateForIndex(index)->paint(&painter, cell, index);
        }
    }
    const QSize pitch = geometry.ScreenPitch();
    const int line = geometry.ScreenLineWidth();
    const QColor gridColour = QColor::fromRgba(
        static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const int right = ColCount() * pitch.width();
    const int bottom = RowCount() * pitch.height();
    for (int col = 1; col <= ColCount(); ++col)
        painter.fillRect(col * pitch.width() - line, 0, line, bottom, gridColour);
    for (int row = 1; row <= RowCount(); ++row)
        painter.fillRect(0, row * pitch.height() - line, right, line, gridColour);
}

void TStringGrid::keyboardSearch(const QString& /*search*/)
{
    // Typing a letter must not jump the current cell to a cell that starts with it.
}

void TStringGrid::scrollTo(const QModelIndex& /*index*/, ScrollHint /*hint*/)
{
    // Every cell is on view; the grid never scrolls.
}

QPoint TStringGrid::Clamped(QPoint cell) const
{
    return { std::clamp(cell.x(), 0, ColCount() - 1), std::clamp(cell.y(), 0, RowCount() - 1) };
}

void TStringGrid::MoveCurrent(QPoint cell, bool wholePlace)
{
    const QPoint left = current;
    current = cell;
    anchor = cell;
    cells->currentAt = cell;
    // The cell named anew before it is focused, and the one left after, so that a screen
    // reader speaks neither change as one of the object it presents.
    if (cell != left) {
        cells->rowSaid = wholePlace || cell.y() != left.y();
        cells->columnSaid = wholePlace || cell.x() != left.x();
        TellRenamed(cell);
    }
    selectionModel()->setCurrentIndex(cells->index(cell.y(), cell.x()),
                                      QItemSelectionModel::NoUpdate);
    if (cell != left)
        TellRenamed(left);
    viewport()->update();
}

void TStringGrid::StretchSelection(QPoint corner)
{
    anchor = corner;
    viewport()->update();
}

QRect TStringGrid::Selection() const
{
    return QRect(QPoint(std::min(current.x(), anchor.x()), std::min(current.y(), anchor.y())),
                 QPoint(std::max(current.x(), anchor.x()), std::max(current.y(), anchor.y())));
}

void TStringGrid::mousePressEvent(QMouseEvent* event)
{
    const bool tookTheFocus = std::exchange(wholePlaceAtPress, false);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint cell = Geometry().CellAt(event->position());
    if (cell.x() < 0)
        return;
    leftPressed = true;
    if (event->modifiers() & Qt::ShiftModifier)
        StretchSelection(cell);
    else
        MoveCurrent(cell, tookTheFocus);
}

void TStringGrid::mouseMoveEvent(QMouseEvent* event)
{
    // A drag stretches the selection to the cell under the pointer; the current cell stays.
    if (!leftPressed || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint cell = Geometry().CellAt(event->position());
    if (cell.x() >= 0 && cell != anchor)
        StretchSelection(cell);
}

void TStringGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !leftPressed)
        return;
    leftPressed = false;
    RaiseEvent(this, "OnClick");
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent* /*event*/)
{
    // The second press of a double click only takes the focus, which the press gave already.
    leftPressed = false;
}

void TStringGrid::wheelEvent(QWheelEvent* event)
{
    event->accept();
    if (!hasFocus())
        return;
    wheelRemainder += event->angleDelta().y();
    while (wheelRemainder >= 120 || wheelRemainder <= -120) {
        // A notch turned away from the player moves up, one turned towards the player down.
        const int step = wheelRemainder > 0 ? -1 : 1;
        wheelRemainder += step * 120;
        const QPoint target = Clamped(current + QPoint(0, step));
        if (target != current) {
            MoveCurrent(target);
            RaiseEvent(this, "OnClick");
        }
    }
}

void TStringGrid::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const int lastCol = ColCount() - 1;
    const int lastRow = RowCount() - 1;
    if (ChooseKey(TChooser::Grid, *event) == TChooseKey::AtPress) {
        event->accept();
        if (!event->isAutoRepeat())
            RaiseEvent(this, "OnChooseKey");
        return;
    }
    const QPoint from = (event->modifiers() & Qt::ShiftModifier) ? anchor : current;
    QPoint target;
    // Every row and column is on view, so a page is the whole grid, and Ctrl with an arrow
    // goes to the edge of the grid in that direction.
    switch (event->key()) {
    case Qt::Key_Left:
        target = { ctrl ? 0 : from.x() - 1, from.y() };
        break;
    case Qt::Key_Right:
        target = { ctrl ? lastCol : from.x() + 1, from.y() };
        break;
    case Qt::Key_Up:
        target = { from.x(), ctrl ? 0 : from.y() - 1 };
        break;
    case Qt::Key_Down:
        target = { from.x(), ctrl ? lastRow : from.y() + 1 };
        break;
    case Qt::Key_Home:
        target = { 0, ctrl ? 0 : from.y() };
        break;
    case Qt::Key_End:
        target = { lastCol, ctrl ? lastRow : from.y() };
        break;
    case Qt::Key_PageUp:
        target = { from.x(), 0 };
        break;
    case Qt::Key_PageDown:
        target = { from.x(), lastRow };
        break;
    default: {
        // A row counted as a player counts it, from 1: its last column.
        const int row = event->key() - Qt::Key_1;
        const bool alone
            = (event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) == Qt::NoModifier;
        if (alone && row >= 0 && row <= std::min(lastRow, 8)) {
            target = { lastCol, row };
            break;
        }
        event->ignore();
        return;
    }
    }
    event->accept();
    target = Clamped(target);
    if (event->modifiers() & Qt::ShiftModifier) {
        StretchSelection(target);
        return;
    }
    if (target == current)
        return;
    MoveCurrent(target);
    RaiseEvent(this, "OnClick");
}

} // namespace components
