// Lets QCOMPARE print the game's byte strings and lists of them when a comparison fails, writes
// byte strings from a test's literal bytes, and turns them into Qt's strings.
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

// The game's 8-bit string as the Latin-1 text it stands for.
inline QString Latin1(const std::string& text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// A list of the game's strings (a vector, a board) as a list of Latin-1 texts.
template <class Lines> QStringList Latin1(const Lines& lines)
{
    QStringList result;
    for (const std::string& line : lines)
        result << Latin1(line);
    return result;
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
