// Real input sequences that Qt Test has no single call for.
#pragma once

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

} // namespace testing
