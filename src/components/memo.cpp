// A multi-line edit box whose text the program reads and changes line by line.
#include "memo.h"

#include "events.h"
#include "memoaccessible.h"

#include "ansistring.h"
#include "controls.h"
#include "screenpixels.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextDocumentLayout>
#include <QRawFont>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace components {

namespace {

    // Applies an edit of the program's own without an undo entry. Turning undo off clears
    // the history, so the player's Ctrl+Z can never bring back what the program removed.
    template <class Edit> void EditWithoutUndo(QTextDocument& document, Edit edit)
    {
        document.setUndoRedoEnabled(false);
        QTextCursor cursor(&document);
        cursor.beginEditBlock();
        edit(cursor);
        cursor.endEditBlock();
        document.setUndoRedoEnabled(true);
    }

    // The gap that the font puts between two lines, in pixels: the typographic one where its
    // OS/2 table asks for typographic metrics (USE_TYPO_METRICS), else the hhea table's.
    qreal LineGap(const QFont& font)
    {
        const QRawFont raw = QRawFont::fromFont(font);
        const QByteArray os2 = raw.fontTable("OS/2");
        const QByteArray hhea = raw.fontTable("hhea");
        constexpr quint16 UseTypoMetrics = 0x80;
        qint16 gap = 0;
        if (os2.size() >= 74 && (qFromBigEndian<quint16>(os2.constData() + 62) & UseTypoMetrics))
            gap = qFromBigEndian<qint16>(os2.constData() + 72);
        else if (hhea.size() >= 10)
            gap = qFromBigEndian<qint16>(hhea.constData() + 8);
        else
            return QFontMetricsF(font).leading();
        if (gap <= 0 || raw.unitsPerEm() <= 0)
            return 0;
        // In Qt's fixed point, 1/64 of a pixel.
        return std::round(gap * raw.pixelSize() * 64 / raw.unitsPerEm()) / 64;
    }

    // The plain text layout, with its rows a whole number of pixels apart: the font's ascent,
    // descent and line gap, rounded up. Qt counts the line gap in a line's height only as the
    // font engine reports it, and Qt 6.8 reports none for a font whose OS/2 table does not ask
    // for typographic metrics, as Liberation Sans's and Arial's do not: there the results'
    // 16-pixel rows stood 18 pixels apart, against 19 on Qt 6.4 (seen on Qt 6.4.2, Debian 12,
    // and Qt 6.8.2, Debian 13: `QFontMetricsF::leading()` of Arial at 16 pixels is 0.53 on
    // the first, 0 on the second). The rows keep the layout's pitch on both.
    //
    // The pitch is also rounded up to whole screen pixels, and so is each block's height: on a
    // desktop scaled by 1.25 or 1.5 a whole number of layout pixels is a fractional number of
    // screen pixels, and the rows would stand unevenly, 18 and 19 pixels apart at 1.25.
    class TMemoLayout final : public QPlainTextDocumentLayout {
    public:
        TMemoLayout(QTextDocument& document, const QWidget& shownIn)
            : QPlainTextDocumentLayout(&document)
            , memo(shownIn)
        {
        }

        int Pitch() const
        {
            const QFont font = document()->defaultFont();
            if (pitch == 0 || font != pitchFont) {
                const QFontMetricsF metrics(font);
                pitchFont = font;
                pitch = int(std::ceil(metrics.ascent() + metrics.descent() + LineGap(font)));
            }
            return pitch;
        }

        QRectF blockBoundingRect(const QTextBlock& block) const override
        {
            QRectF rect = QPlainTextDocumentLayout::blockBoundingRect(block);
            if (!block.isVisible())
                return rect;
            QTextLayout& rows = *block.layout();
            const qreal ratio = memo.devicePixelRatioF();
            qreal rowPitch = Pitch();
            if (!IsWholeScreenPixels(rowPitch * ratio))
                rowPitch = std::ceil(rowPitch * ratio) / ratio;
            for (int row = 0; row < rows.lineCount(); ++row) {
                QTextLine line = rows.lineAt(row);
                if (line.y() != row * rowPitch)
                    line.setPosition(QPointF(line.x(), row * rowPitch));
            }
            const qreal margin = block.next().isValid() ? 0 : document()->documentMargin();
            rect.setHeight(rows.lineCount() * rowPitch + margin);
            const qreal screenPixels = rect.height() * ratio;
            if (!IsWholeScreenPixels(screenPixels))
                rect.setHeight(std::ceil(screenPixels) / ratio);
            return rect;
        }

    private:
        const QWidget& memo;
        mutable QFont pitchFont;
        mutable int pitch = 0;
    };

    bool TypesLineBreak(const QString& typed)
    {
        return typed != WithTextLineBreaks(typed);
    }

    // The text of the composition that an input method event last ended by committing it, in
    // any memo, until the next input method event that commits or composes.
    QString endedComposition;

    // Qt's edit box lays out an empty text of its own while it is built, before the memo can
    // give it a font, in the application's default font: "Sans Serif" 12 px, DejaVu Sans, a
    // font file that no text of the window shows, opened and read at start-up. Seen on
    // Qt 6.4.2, Debian 12, and Qt 6.8.2, Debian 13: without the setFont() below, ctest -R
    // tst_layoutfonts finds DejaVu Sans opened, and `strace -e trace=openat
    // build/src/app/quillaby` lists DejaVuSans.ttf. While the edit box is built, the default
    // is the font the memo inherits from its parent, which the layout has chosen; TMemo's
    // constructor puts the default back. Qt then takes the default as the program's own: it no
    // longer follows a change of the desktop's font while the game runs, which no text of the
    // window would show anyway.
    QFont defaultFontOutsideMemos;

    QWidget* DefaultFontOfParent(QWidget* parent)
    {
        defaultFontOutsideMemos = QGuiApplication::font();
        if (parent)
            QGuiApplication::setFont(parent->font());
        return parent;
    }

} // namespace

QString WithTextLineBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QChar lineBreak : { QChar(u'\r'), QChar(u'\v'), QChar(u'\f'), QChar(u'\u0085'),
                                   QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator) })
        text.replace(lineBreak, QLatin1Char('\n'));
    return text;
}

TMemoLines::TMemoLines(TMemo& owner)
    : memo(owner)
{
}

int TMemoLines::Count() const
{
    const QTextDocument& document = *memo.document();
    const int blocks = document.blockCount();
    return document.lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

std::string TMemoLines::Strings(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    return ToAnsi(memo.document()->findBlockByNumber(index).text());
}

void TMemoLines::SetStrings(int index, const std::string& text)
{
    if (index < 0 || index >= Count())
        return;
    memo.EndComposition();
    const TProgramSelection quiet(memo);
    const QTextBlock block = memo.document()->findBlockByNumber(index);
    EditWithoutUndo(*memo.document(), [&](QTextCursor& cursor) {
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        cursor.insertText(FromAnsi(text));
    });
}

void TMemoLines::Insert(int index, const std::string& text)
{
    if (index < 0)
        return;
    memo.EndComposition();
    const TProgramSelection quiet(memo);
    const int count = Count();
    QTextDocument& document = *memo.document();
    EditWithoutUndo(document, [&](QTextCursor& cursor) {
        if (index >= 0 && index < count) {
            cursor.setPosition(document.findBlockByNumber(index).position());
            cursor.insertText(FromAnsi(text) + QLatin1Char('\n'));
            return;
        }
        cursor.movePosition(QTextCursor::End);
        // The new line must start on a line of its own, and end with a break like the rest.
        const QString separator = count == document.blockCount() ? QStringLiteral("\n") : QString();
        cursor.insertText(separator + FromAnsi(text) + QLatin1Char('\n'));
    });
}

void TMemoLines::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    memo.EndComposition();
    const TProgramSelection quiet(memo);
    QTextDocument& document = *memo.document();
    const QTextBlock block = document.findBlockByNumber(index);
    EditWithoutUndo(document, [&](QTextCursor& cursor) {
        if (block.next().isValid()) {
            cursor.setPosition(block.position());
            cursor.setPosition(block.next().position(), QTextCursor::KeepAnchor);
        } else {
            // The last line has no break of its own: take the one before it.
            cursor.setPosition(std::max(block.position() - 1, 0));
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        }
        cursor.removeSelectedText();
    });
}

TMemo::TMemo(QWidget* parent)
    : QPlainTextEdit(DefaultFontOfParent(parent))
    , lines(*this)
{
    QGuiApplication::setFont(defaultFontOutsideMemos);
    // Before anything that a screen reader hears of, or its first look would get Qt's own
    // interface, which it then keeps.
    TMemoAccessible::Install();
    auto* text = new QTextDocument(this);
    // Laid out as soon as it has its layout: in the memo's font, not the default.
    text->setDefaultFont(font());
    text->setDocumentLayout(new TMemoLayout(*text, *this));
    setDocument(text);
    FollowFontPixelSize(*this);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Takes no drop: refused by both, the memo and the view inside it, Qt hands it no drag
    // event at all.
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
    shownPalette = palette();
    const auto followSelection = [this] {
        if (SelectionToHide() != selectionHidden)
            HideInactiveSelection();
    };
    connect(this, &QPlainTextEdit::selectionChanged, this, followSelection);
    focusFollower = connect(qApp, &QApplication::focusChanged, this, followSelection);
}

TMemo::~TMemo()
{
    disconnect(focusFollower);
}

int TMemo::SelStart() const
{
    return textCursor().selectionStart();
}

void TMemo::SetSelStart(int position)
{
    EndComposition();
    const TProgramSelection quiet(*this);
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::clamp(position, 0, document()->characterCount() - 1));
    setTextCursor(cursor);
}

void TMemo::SetSelLength(int length)
{
    EndComposition();
    const TProgramSelection quiet(*this);
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int end = std::clamp(start + length, 0, document()->characterCount() - 1);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
}

int TMemo::LinePitch() const
{
    const auto* layout = dynamic_cast<const TMemoLayout*>(document()->documentLayout());
    return layout ? layout->Pitch() : fontMetrics().lineSpacing();
}

QPointF TMemo::InRow(QPointF point) const
{
    const QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF rect = blockBoundingGeometry(block).translated(offset);
        if (rect.top() > point.y())
            break;
        if (rect.bottom() <= point.y())
            continue;
        const QTextLayout& rows = *block.layout();
        for (int row = 0; row < rows.lineCount(); ++row) {
            const qreal letters = rect.top() + rows.lineAt(row).naturalTextRect().bottom();
            const qreal next = row + 1 < rows.lineCount() ? rect.top() + rows.lineAt(row + 1).y()
                                                          : rect.bottom();
            if (point.y() >= letters && point.y() < next)
                return { point.x(), letters - 1 };
        }
        break;
    }
    return point;
}

void TMemo::SetFocus()
{
    setFocus(Qt::OtherFocusReason);
}

long TMemo::Perform(TMemoMessage message, long wParam, long /*lParam*/) const
{
    const QTextDocument& document = *this->document();
    switch (message) {
    case EM_LINEFROMCHAR: {
        const long last = document.characterCount() - 1;
        return document.findBlock(static_cast<int>(std::clamp(wParam, 0L, last))).blockNumber();
    }
    case EM_LINEINDEX: {
        if (wParam < 0 || wParam >= document.blockCount())
            return -1;
        return document.findBlockByNumber(static_cast<int>(wParam)).position();
    }
    }
    return 0;
}

void TMemo::InsertText(QTextCursor& cursor, const QString& text)
{
    EndComposition();
    cursor.insertText(WithTextLineBreaks(text));
}

void TMemo::InsertAtCaret(const QString& text)
{
    QTextCursor cursor = textCursor();
    InsertText(cursor, text);
    setTextCursor(cursor);
    ensureCursorVisible();
}

QString TMemo::Composition() const
{
    const QTextLayout* layout = textCursor().block().layout();
    return layout ? layout->preeditAreaText() : QString();
}

void TMemo::EndComposition()
{
    if (Composition().isEmpty())
        return;
    // The input method commits to the focus object, at its caret: where it was typed. ibus's
    // Qt module commits at a commit, fcitx5's at a reset only.
    if (hasFocus()) {
        QGuiApplication::inputMethod()->commit();
        if (!Composition().isEmpty())
            QGuiApplication::inputMethod()->reset();
    }
    const QString dropped = Composition();
    if (dropped.isEmpty())
        return;
    // No input method took it back (none runs, or it holds the composition no longer).
    QInputMethodEvent drop;
    QPlainTextEdit::inputMethodEvent(&drop);
    if (hasFocus())
        endedComposition = dropped;
}

bool TMemo::viewportEvent(QEvent* event)
{
    // Qt's text control finds a row's characters in the box of its letters, which leaves out
    // what the pitch adds below them (see TMemoLayout): a press there would go to the line's
    // end, or to the start of the next row of a wrapped line. Seen on Qt 6.8.2, Debian 13, on
    // each row's last pixel row at 16 pixels, and on Qt 6.4.2, Debian 12, at a scale of 1.25:
    // give InRow's point back unmoved, then run `QT_QPA_PLATFORM=offscreen
    // build/tests/components/tst_memo rowsStandTheLayoutsPitchApart` (and with
    // QT_SCALE_FACTOR=1.25).
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
        && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove)
        return QPlainTextEdit::viewportEvent(event);
    auto& mouse = static_cast<QMouseEvent&>(*event);
    const QPointF inRow = InRow(mouse.position());
    if (inRow == mouse.position())
        return QPlainTextEdit::viewportEvent(event);
    QMouseEvent moved(type, inRow, mouse.scenePosition(), mouse.globalPosition(), mouse.button(),
                      mouse.buttons(), mouse.modifiers(), mouse.pointingDevice());
    moved.setTimestamp(mouse.timestamp());
    const bool handled = QPlainTextEdit::viewportEvent(&moved);
    event->setAccepted(moved.isAccepted());
    return handled;
}

void TMemo::mousePressEvent(QMouseEvent* event)
{
    // Qt's own handler would commit a composition, but only one at the caret, which the
    // caret's move below takes elsewhere; the input method would then commit it later at
    // the moved caret, over the pick.
    EndComposition();
    // The text control scrolls a line that shows only in part into view at a press on it,
    // which would move the text under the pointer.
    scrollAtPress = verticalScrollBar()->value();
    if (event->button() == Qt::LeftButton) {
        leftPressed = true;
        // The text control takes a press on the selection for the start of a drag of its
        // text, and a quick third press for a triple click on the caret's line, wherever the
        // program has put the caret since. Put down at the press, the caret makes both a new
        // selection from there.
        if (!(event->modifiers() & Qt::ShiftModifier)) {
            setTextCursor(cursorForPosition(event->position().toPoint()));
            verticalScrollBar()->setValue(scrollAtPress);
        }
    }
    QPlainTextEdit::mousePressEvent(event);
    verticalScrollBar()->setValue(scrollAtPress);
}

void TMemo::mouseReleaseEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !leftPressed)
        return;
    leftPressed = false;
    if (viewport()->rect().contains(event->position().toPoint()))
        RaiseEvent(this, "OnClick");
}

void TMemo::keyPressEvent(QKeyEvent* event)
{
    if (IsChooseKey(*event, Qt::ControlModifier)) {
        event->accept();
        if (!event->isAutoRepeat())
            RaiseEvent(this, "OnChooseKey");
        return;
    }
    // Qt types Shift+Enter as a line separator, and a key may type a separator itself: each
    // would be a line the player sees that the program does not count. Control characters
    // (Ctrl+J, Ctrl+M) type nothing, as in Qt's own edit.
    const QString typed = event->matches(QKeySequence::InsertLineSeparator)
        ? QString(QChar::LineSeparator)
        : event->text();
    if (!isReadOnly() && !typed.isEmpty() && typed.front().isPrint() && TypesLineBreak(typed)) {
        InsertAtCaret(typed);
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TMemo::inputMethodEvent(QInputMethodEvent* event)
{
    const QString composed = Composition();
    const bool bareCommit = event->preeditString().isEmpty() && event->replacementLength() == 0
        && !event->commitString().isEmpty();
    // A composition ended from outside the input method (by a press here, by Qt at a change
    // of focus) is committed by ibus once more after its reset, at wherever the caret is by
    // then, such as over the pick: the same text, as the next input method event.
    // (ibus clears the composition shown before that, with an event that carries nothing.)
    if (bareCommit && composed.isEmpty() && event->commitString() == endedComposition) {
        endedComposition.clear();
        event->accept();
        return;
    }
    if (bareCommit || !event->preeditString().isEmpty())
        endedComposition = bareCommit && event->commitString() == composed ? composed : QString();
    if (!TypesLineBreak(event->commitString())) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent asLines(event->preeditString(), event->attributes());
    asLines.setCommitString(WithTextLineBreaks(event->commitString()), event->replacementStart(),
                            event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&asLines);
    event->setAccepted(asLines.isAccepted());
}

void TMemo::mouseDoubleClickEvent(QMouseEvent* event)
{
    EndComposition();
    // The second press of a double click raises nothing at its release.
    leftPressed = false;
    // The click before it may have scrolled the line it picked into view: the second press
    // goes to the text that the first was on.
    verticalScrollBar()->setValue(scrollAtPress);
    QPlainTextEdit::mouseDoubleClickEvent(event);
}

bool TMemo::canInsertFromMimeData(const QMimeData* source) const
{
    return source && source->hasText() && !source->text().isEmpty() && !isReadOnly();
}

void TMemo::insertFromMimeData(const QMimeData* source)
{
    // The pasted text takes the memo's rule for line breaks, as typed text does: Qt's own
    // insertion keeps a vertical tab, a form feed and U+0085 as characters (Qt 6.4.2 and
    // 6.8.2). Qt's own also crashes on a clipboard that offers no format at all (an X
    // clipboard that nobody owns): seen on Qt 6.4.2, Debian 12, a SIGSEGV in
    // QWidgetTextControl::insertFromMimeData, mended by Qt 6.8.2, Debian 13. To see both, call
    // QPlainTextEdit::insertFromMimeData here instead and run `QT_QPA_PLATFORM=offscreen
    // build/tests/game/tst_desktopinput pasteInsertsOnlyPlainTextAndRaisesNoClick` (or
    // ctest -R e2e_desktop_input for the X clipboard).
    if (!canInsertFromMimeData(source))
        return;
    InsertAtCaret(source->text());
}

QMimeData* TMemo::createMimeDataFromSelection() const
{
    auto* selection = new QMimeData;
    selection->setText(textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n'));
    return selection;
}

void TMemo::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && !adjustingPalette) {
        shownPalette = palette();
        HideInactiveSelection();
    }
}

bool TMemo::SelectionToHide() const
{
    return !hasFocus() && textCursor().hasSelection();
}

void TMemo::HideInactiveSelection()
{
    // The text control paints a selection in the Inactive colours while it lacks the focus:
    // made those of the text, they hide it. Only while there is a selection to hide, since Qt
    // repaints a widget whose Active and Inactive colours differ each time its window is
    // activated or deactivated; and not while the memo has the focus, where each click on a
    // line and each pick would change the palette, and so repaint the whole memo, twice.
    selectionHidden = SelectionToHide();
    QPalette shown = shownPalette;
    if (selectionHidden) {
        shown.setBrush(QPalette::Inactive, QPalette::Highlight,
                       shown.brush(QPalette::Inactive, QPalette::Base));
        shown.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                       shown.brush(QPalette::Inactive, QPalette::Text));
    }
    adjustingPalette = true;
    setPalette(shown);
    adjustingPalette = false;
}

} // namespace components
