// Lets QCOMPARE print the game's byte strings and lists of them when a comparison fails, and
// writes byte strings from a test's literal bytes.
#pragma once

#include <QTest>
#include <string>
#include <vector>

namespace testing {

// The bytes of a literal such as "\xE9" as the game's 8-bit string.
inline std::string Bytes(const QByteArray& bytes)
{
    return { bytes.constData(), static_cast<std::size_t>(bytes.size()) };
}

} // namespace testing

namespace QTest {

template <> inline char* toString(const std::string& text)
{
    return QTest::toString(QString::fromLatin1(text.data(), qsizetype(text.size())));
}

template <> inline char* toString(const std::vector<std::string>& lines)
{
    QStringList quoted;
    for (const std::string& line : lines)
        quoted << QLatin1Char('"') + QString::fromLatin1(line.data(), qsizetype(line.size()))
                + QLatin1Char('"');
    return qstrdup(('{' + quoted.join(QStringLiteral(", ")) + '}').toUtf8().constData());
}

} // namespace QTest
