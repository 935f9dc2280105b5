// Real input sequences that Qt Test has no single call for.
#pragma once

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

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

// An input method's composition as it stands after the player's last key: preedit text with
// the cursor at its end.
inline void Compose(QWidget& widget, const QString& preedit)
{
    QInputMethodEvent event(preedit,
                            { { QInputMethodEvent::Cursor, int(preedit.size()), 1, QVariant() } });
    QApplication::sendEvent(&widget, &event);
}

// An input method's commit of text, ending the composition.
inline void Commit(QWidget& widget, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(&widget, &event);
}

} // namespace testing
