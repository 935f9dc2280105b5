// Real input sequences that Qt Test has no single call for.
#pragma once

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QWheelEvent>
#include <algorithm>

namespace testing {

// A double click as a widget really receives it: press, release, double click, release.
// (QTest::mouseDClick alone sends only the double-click event.)
inline void DoubleClick(QWidget* widget, QPoint point)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, point);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, point);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, point);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, point);
}

// Notches of a mouse wheel at point, one event each: positive away from the player, negative
// towards.
inline void TurnWheel(QWidget* widget, QPoint point, int notches)
{
    const int step = notches > 0 ? 1 : -1;
    for (int i = 0; i != notches; i += step) {
        QWheelEvent wheel(point, widget->mapToGlobal(point), QPoint(), QPoint(0, 120 * step),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &wheel);
    }
}

// A point on the character at column of a memo's line (past its last one, on the line's end),
// in the memo's viewport, inside the character's left half.
inline QPoint MemoLinePoint(const QPlainTextEdit& memo, int line, int column)
{
    const QTextBlock block = memo.document()->findBlockByNumber(line);
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + std::min(column, block.length() - 1));
    const QRect caret = memo.cursorRect(cursor);
    return { caret.left() + 2, caret.center().y() };
}

// An input method's composition as it stands after the player's last key: preedit text with
// the cursor at its end.
inline void Compose(QWidget& widget, const QString& preedit)
{
    QInputMethodEvent event(preedit,
                            { { QInputMethodEvent::Cursor, int(preedit.size()), 1, QVariant() } });
    QApplication::sendEvent(&widget, &event);
}

// Whether an input method's composition stands anywhere in the memo.
inline bool Composing(const QPlainTextEdit& memo)
{
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next()) {
        if (!block.layout()->preeditAreaText().isEmpty())
            return true;
    }
    return false;
}

// An input method's commit of text, ending the composition.
inline void Commit(QWidget& widget, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(&widget, &event);
}

} // namespace testing
