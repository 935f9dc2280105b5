// Lets QCOMPARE print the game's byte strings and lists of them when a comparison fails.
#pragma once

#include <QTest>
#include <string>
#include <vector>

namespace QTest {

template <>
inline char* toString(const std::string& text)
{
    return QTest::toString(QString::fromLatin1(text.data(), qsizetype(text.size())));
}

template <>
inline char* toString(const std::vector<std::string>& lines)
{
    QStringList quoted;
    for (const std::string& line : lines)
        quoted << QLatin1Char('"') + QString::fromLatin1(line.data(), qsizetype(line.size())) + QLatin1Char('"');
    return qstrdup(('{' + quoted.join(QStringLiteral(", ")) + '}').toUtf8().constData());
}

} // namespace QTest
