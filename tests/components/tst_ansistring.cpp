// The game's 8-bit strings: their crossing to and from Qt's text, ordinal order and Format.
#include "components/ansistring.h"
#include "components/format.h"
#include "printing.h"

#include <QTest>

using namespace components;

// Feeds byte and text rows to ToAnsi, FromAnsi, OrdinalCompare, IsUpperAsciiLetter and Format, and
// compares each result exactly. Qt Test pairs a slot with the _data function of the same name and
// runs it once per row, so a new case needs only a row. Text columns hold QString and byte columns
// QByteArray; testing::Bytes turns the latter into the string type under test. The rows share no
// state and may be reordered.
class TestAnsiString : public QObject {
    Q_OBJECT

private slots:
    void toAnsiGivesOneByteACharacter_data();
    void toAnsiGivesOneByteACharacter();
    void fromAnsiReadsBytesAsLatin1();
    void ordinalCompare_data();
    void ordinalCompare();
    void onlyCapitalsAreLetters_data();
    void onlyCapitalsAreLetters();
    void format_data();
    void format();
    void formatRefusesOtherDirectives_data();
    void formatRefusesOtherDirectives();
};

void TestAnsiString::toAnsiGivesOneByteACharacter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("ASCII") << QStringLiteral("ARC ok") << QByteArray("ARC ok");
    QTest::newRow("typed e acute") << QStringLiteral("caf\u00e9") << QByteArray("caf\xe9");
    QTest::newRow("last Latin-1 character") << QStringLiteral("\u00ff") << QByteArray("\xff");
    QTest::newRow("euro sign") << QStringLiteral("5\u20ac!") << QByteArray("5?!");
    QTest::newRow("emoji, a surrogate pair") << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
    QTest::newRow("two emoji") << QStringLiteral("\U0001F600\U0001F389") << QByteArray("??");
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestAnsiString::toAnsiGivesOneByteACharacter()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(ToAnsi(text), testing::Bytes(expected));
}

// Each byte becomes the character of the same number, so 0xE9 reads as U+00E9. The second
// comparison holds the pair of functions to a lossless round trip for these bytes.
void TestAnsiString::fromAnsiReadsBytesAsLatin1()
{
    const std::string bytes = "A\xe9\xff";
    QCOMPARE(FromAnsi(bytes), QStringLiteral("A\u00e9\u00ff"));
    QCOMPARE(ToAnsi(FromAnsi(bytes)), bytes);
}

// The order column is exactly -1, 0 or 1, so OrdinalCompare has to normalise its result: a raw
// byte difference would fail these rows.
void TestAnsiString::ordinalCompare_data()
{
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<int>("order");
    QTest::newRow("a block before a word it begins")
        << QByteArray("ARC") << QByteArray("ARCHENEMY") << -1;
    QTest::newRow("first difference decides") << QByteArray("ARCHENEMY") << QByteArray("BET") << -1;
    // 'Y' is 89 and 'b' is 98, so the capital comes first, where a dictionary order would put
    // "bonus" before "YST".
    QTest::newRow("capitals before small letters")
        << QByteArray("YST") << QByteArray("bonus") << -1;
    // 0xE9 is 233 and 'z' is 122. Compared as signed chars, 0xE9 would be -23 and the order would
    // turn round.
    QTest::newRow("bytes are unsigned") << QByteArray("\xe9") << QByteArray("z") << 1;
    QTest::newRow("high bytes among themselves") << QByteArray("\x80") << QByteArray("\xff") << -1;
    QTest::newRow("empty before anything") << QByteArray() << QByteArray("A") << -1;
    QTest::newRow("empty before a space") << QByteArray() << QByteArray(" ") << -1;
    QTest::newRow("equal") << QByteArray("DEM") << QByteArray("DEM") << 0;
    QTest::newRow("case is not folded") << QByteArray("dem") << QByteArray("DEM") << 1;
}

void TestAnsiString::ordinalCompare()
{
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(int, order);
    QCOMPARE(OrdinalCompare(testing::Bytes(a), testing::Bytes(b)), order);
    // Swapping the operands must flip the sign, so each row also covers its mirror image; an equal
    // pair stays 0.
    QCOMPARE(OrdinalCompare(testing::Bytes(b), testing::Bytes(a)), -order);
}

void TestAnsiString::onlyCapitalsAreLetters_data()
{
    QTest::addColumn<char>("c");
    QTest::addColumn<bool>("letter");
    QTest::newRow("A") << 'A' << true;
    QTest::newRow("Z") << 'Z' << true;
    QTest::newRow("@ before A") << '@' << false;
    QTest::newRow("[ after Z") << '[' << false;
    QTest::newRow("small a") << 'a' << false;
    QTest::newRow("space") << ' ' << false;
    QTest::newRow("digit") << '7' << false;
    QTest::newRow("NUL") << '\0' << false;
    QTest::newRow("capital E acute") << '\xc9' << false;
    // 0xC1 is 'A' (0x41) with the top bit set; a check that dropped that bit would take it for a
    // letter.
    QTest::newRow("byte A plus 128") << '\xc1' << false;
}

void TestAnsiString::onlyCapitalsAreLetters()
{
    QFETCH(char, c);
    QFETCH(bool, letter);
    QCOMPARE(IsUpperAsciiLetter(c), letter);
}

void TestAnsiString::format_data()
{
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("valid words") << QByteArray("%d valid words") << 6
                                 << QByteArray("6 valid words");
    QTest::newRow("invalid words, one")
        << QByteArray("%d invalid words") << 1 << QByteArray("1 invalid words");
    QTest::newRow("zero") << QByteArray("%d partial words") << 0 << QByteArray("0 partial words");
    QTest::newRow("negative") << QByteArray("%d") << -12 << QByteArray("-12");
    QTest::newRow("several digits")
        << QByteArray("[%d]") << 2147483647 << QByteArray("[2147483647]");
    QTest::newRow("percent sign") << QByteArray("%d%% done") << 50 << QByteArray("50% done");
    // The two percent signs are consumed together as one literal sign, which leaves the "d" as
    // plain text. The value 3 goes unused, and that is no error.
    QTest::newRow("percent sign alone") << QByteArray("%%d") << 3 << QByteArray("%d");
    QTest::newRow("no directive") << QByteArray("No word found") << 9
                                  << QByteArray("No word found");
}

void TestAnsiString::format()
{
    QFETCH(QByteArray, pattern);
    QFETCH(int, value);
    QFETCH(QByteArray, expected);
    QCOMPARE(Format(testing::Bytes(pattern), value), testing::Bytes(expected));
}

void TestAnsiString::formatRefusesOtherDirectives_data()
{
    QTest::addColumn<QByteArray>("pattern");
    QTest::newRow("a string directive") << QByteArray("%s words");
    QTest::newRow("unknown letter") << QByteArray("%q");
    QTest::newRow("a lone percent sign at the end") << QByteArray("100%");
    // One good directive does not save the pattern: the %x after it still makes the whole call
    // throw, and no partly formatted text comes back.
    QTest::newRow("after a good one") << QByteArray("%d and %x");
}

void TestAnsiString::formatRefusesOtherDirectives()
{
    QFETCH(QByteArray, pattern);
    QVERIFY_THROWS_EXCEPTION(EConvertError, Format(testing::Bytes(pattern), 1));
}

QTEST_GUILESS_MAIN(TestAnsiString)
#include "tst_ansistring.moc"
