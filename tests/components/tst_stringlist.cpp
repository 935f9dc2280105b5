// TStringList: sorted insertion, duplicates, lookups that ignore letter case, and its errors.
#include "components/stringlist.h"
#include "printing.h"
#include "puzzle.h"

#include <QLocale>
#include <QProcess>
#include <QTest>

using namespace components;

namespace {

// The six answer words, in the order in which the game adds them.
const std::vector<std::string> AnswerWords(testing::SolvedBoard.begin(),
                                           testing::SolvedBoard.end());
// Positions in this list double as the expected indexes below: AFTERGLOW is 0, SNAKEBITE is 5, and
// 6 is the place after the last word.
const std::vector<std::string> SortedAnswerWords = {
    "AFTERGLOW", "ARCHENEMY", "BETROTHAL", "DEMYSTIFY", "SCOUNDREL", "SNAKEBITE",
};

// The locale that lookups follow; a child run for another locale names it here.
const char* const LocaleVariable = "QUILLABY_TEST_LOCALE";

// Reads through Count and Strings alone, so a comparison with its result checks order, spelling
// and duplicates at once.
std::vector<std::string> Entries(const TStringList& list)
{
    std::vector<std::string> entries;
    for (int i = 0; i < list.Count(); ++i)
        entries.push_back(list.Strings(i));
    return entries;
}

// Goes through Add one string at a time, so the list's own mode decides whether a string is placed
// in order or appended.
void Fill(TStringList& list, const std::vector<std::string>& strings)
{
    for (const std::string& text : strings)
        list.Add(text);
}

std::unique_ptr<TStringList> SortedList(const std::vector<std::string>& strings)
{
    auto list = std::make_unique<TStringList>();
    // Sorting goes on while the list is still empty, so each Add has to find its place. Filling
    // first would test the sort of existing entries instead, which switchingSortedOnSorts does.
    list->SetSorted(true);
    Fill(*list, strings);
    return list;
}

// Keeps the strings in the order given, duplicates included, because a new list starts unsorted.
std::unique_ptr<TStringList> UnsortedList(const std::vector<std::string>& strings)
{
    auto list = std::make_unique<TStringList>();
    Fill(*list, strings);
    return list;
}

} // namespace

// Qt Test runs these slots in the order declared, after initTestCase. A slot ending in _data fills
// the table for the slot of the same name without the suffix, which then runs once per row.
class TestStringList : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void newListDefaults();
    void sortedAddInsertsInOrder();
    void sortedOrderIgnoresCase();
    void duplicatesAreIgnored();
    void findAmongAnswerWords_data();
    void findAmongAnswerWords();
    void findAnswersAlikeWithAndWithoutIndex_data();
    void findAnswersAlikeWithAndWithoutIndex();
    void findAnswersAlikeInOtherLocales_data();
    void findAnswersAlikeInOtherLocales();
    void unsortedAddAppends();
    void sortedListRefusesPlacedWrites();
    void indexErrorsThrow_data();
    void indexErrorsThrow();
    void deleteShiftsAndLookupsFollow();
    void switchingSortedOnSorts();
};

// Has to run before the first lookup. A child started by findAnswersAlikeInOtherLocales finds its
// locale in the variable; an ordinary run falls back to en_US.
void TestStringList::initTestCase()
{
    // Lookups follow the user's locale; pin one so that the answers below hold on every machine.
    QLocale::setDefault(QLocale(qEnvironmentVariable(LocaleVariable, QStringLiteral("en_US"))));
}

void TestStringList::newListDefaults()
{
    const TStringList list;
    QCOMPARE(list.Count(), 0);
    QVERIFY(!list.Sorted());
    QVERIFY(!list.CaseSensitive());
}

void TestStringList::sortedAddInsertsInOrder()
{
    TStringList list;
    list.SetSorted(true);
    for (const std::string& word : AnswerWords) {
        const int index = list.Add(word);
        // Checked before the next Add, which may insert ahead of this word and so shift its index.
        QCOMPARE(list.Strings(index), word);
    }
    QCOMPARE(Entries(list), SortedAnswerWords);
}

void TestStringList::sortedOrderIgnoresCase()
{
    // "ARC" has to come before "arcade" although they differ in case, since it matches the
    // beginning of the longer word.
    const auto list = SortedList({ "bet", "ARC", "arcade", "Afterglow" });
    // In byte order "ARC" and "Afterglow" would come first and "arcade" after them.
    QCOMPARE(Entries(*list), (std::vector<std::string> { "Afterglow", "ARC", "arcade", "bet" }));
}

void TestStringList::duplicatesAreIgnored()
{
    const auto list = SortedList(AnswerWords);
    // Adding a string that is already there returns the index of the existing entry. "afterglow"
    // matches in spite of its case, and the comparison at the end shows that the stored spelling
    // stays in capitals.
    QCOMPARE(list->Add("SNAKEBITE"), 5);
    QCOMPARE(list->Add("afterglow"), 0);
    QCOMPARE(Entries(*list), SortedAnswerWords);
}

void TestStringList::findAmongAnswerWords_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("index");
    // Each word gives two rows, as stored and in small letters, and both expect the same index.
    for (std::size_t i = 0; i < SortedAnswerWords.size(); ++i) {
        const QByteArray word = QByteArray::fromStdString(SortedAnswerWords[i]);
        QTest::addRow("%s", word.constData()) << word << true << int(i);
        QTest::addRow("%s", word.toLower().constData()) << word.toLower() << true << int(i);
    }
    QTest::newRow("mixed case") << QByteArray("SnakeBite") << true << 5;
    // Where the text is not found, the index is the place at which it would keep the list sorted.
    // "ARC" belongs between AFTERGLOW and ARCHENEMY, so it expects 1, and "ZZZ" expects 6, one
    // past the last entry.
    QTest::newRow("empty") << QByteArray() << false << 0;
    QTest::newRow("a block") << QByteArray("ARC") << false << 1;
    QTest::newRow("a beginning") << QByteArray("AFTERGLO") << false << 0;
    QTest::newRow("a longer word") << QByteArray("AFTERGLOWS") << false << 1;
    QTest::newRow("wrong blocks") << QByteArray("ARCERGLOW") << false << 1;
    QTest::newRow("after every word") << QByteArray("ZZZ") << false << 6;
    QTest::newRow("leading space") << QByteArray(" AFTERGLOW") << false << 0;
    QTest::newRow("trailing space") << QByteArray("SNAKEBITE ") << false << 6;
    QTest::newRow("inner space") << QByteArray("AFTER LOW") << false << 0;
    QTest::newRow("a digit") << QByteArray("AFTERGL0W") << false << 0;
    QTest::newRow("hyphen") << QByteArray("BET-ROTHAL") << false << 2;
    // The accent does not send the word to the end, as its byte value would: index 1 is right
    // after AFTERGLOW. In the next row, 6 is likewise right after SNAKEBITE.
    QTest::newRow("accented capital") << QByteArray("\300FTERGLOW") << false << 1;
    QTest::newRow("accented small") << QByteArray("snak\351bite") << false << 6;
}

void TestStringList::findAmongAnswerWords()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, found);
    QFETCH(int, index);
    const auto list = SortedList(AnswerWords);
    // No row expects -1, so a Find that leaves the index unset fails the comparison.
    int at = -1;
    QCOMPARE(list->Find(testing::Bytes(text), at), found);
    QCOMPARE(at, index);
    // The overload without an index has to give the same answer.
    QCOMPARE(list->Find(testing::Bytes(text)), found);
}

void TestStringList::findAnswersAlikeWithAndWithoutIndex_data()
{
    QTest::addColumn<std::vector<std::string>>("strings");
    QTest::addColumn<QByteArray>("text");
    // Letter words only, some of them with letter pairs that a locale's collation may treat
    // as one letter.
    const std::vector<std::string> letters
        = { "AFTERGLOW", "SNAKEBITE", "Aarhus", "Lladro", "Chemie", "ijs" };
    // Strings with other characters too.
    const std::vector<std::string> mixed = { "A-B", "a b", "caf\351", "X1", "ARC" };
    const QList<QByteArray> texts = {
        "AFTERGLOW", "afterglow", "snakebite", "SNAKEB\315TE", "aarhus",
        "\305rhus",  "llADRO",    "CHEMIE",    "IJS",          "A-B",
        "a-b",       "A B",       "ab",        "CAF\311",      "x1",
        "arc",       "",          " ",         "\351",         "??",
    };
    for (const QByteArray& text : texts) {
        // The test strings hold Latin-1 bytes, so they are converted to UTF-8 to make readable row
        // names.
        const QByteArray name = QString::fromLatin1(text).toUtf8();
        QTest::addRow("letters, \"%s\"", name.constData()) << letters << text;
        QTest::addRow("mixed, \"%s\"", name.constData()) << mixed << text;
    }
}

// Expects no particular answer, only that both overloads of Find agree. That lets the same rows
// run under any locale, where the right answer may differ.
void TestStringList::findAnswersAlikeWithAndWithoutIndex()
{
    QFETCH(std::vector<std::string>, strings);
    QFETCH(QByteArray, text);
    // The elements of an initializer list are const and a unique_ptr cannot be copied, so the loop
    // has to bind by reference.
    for (const auto& list : { SortedList(strings), UnsortedList(strings) }) {
        int unused = 0;
        QCOMPARE(list->Find(testing::Bytes(text)), list->Find(testing::Bytes(text), unused));
    }
}

void TestStringList::findAnswersAlikeInOtherLocales_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("Turkish") << QStringLiteral("tr_TR");
    QTest::newRow("Danish") << QStringLiteral("da_DK");
    QTest::newRow("German") << QStringLiteral("de_DE");
    QTest::newRow("C") << QStringLiteral("C");
}

void TestStringList::findAnswersAlikeInOtherLocales()
{
    // The children below run only the other test function. This stops a whole run started with the
    // variable set from launching children that would replace its locale.
    if (qEnvironmentVariableIsSet(LocaleVariable))
        QSKIP("a run for one locale already");
    QFETCH(QString, locale);
    // The collation is chosen once per process, so each locale gets a run of its own.
    QProcess run;
    // Starts from the parent's environment, so the child keeps the settings it needs to load and
    // run, and changes only the locale.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(LocaleVariable), locale);
    run.setProcessEnvironment(environment);
    // Puts error output in with the rest, so that the failure message below can show both.
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              { QStringLiteral("findAnswersAlikeWithAndWithoutIndex") });
    QVERIFY(run.waitForFinished(60000));
    // The exit code means something only after a normal exit. Qt Test returns the number of failed
    // tests, so 0 is a pass.
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0,
             run.readAll().constData());
}

void TestStringList::unsortedAddAppends()
{
    TStringList list;
    QCOMPARE(list.Add("SNA"), 0);
    QCOMPARE(list.Add("ARC"), 1);
    // An unsorted list keeps duplicates: the second "SNA" gets index 2 and does not return 0.
    QCOMPARE(list.Add("SNA"), 2);
    QCOMPARE(Entries(list), (std::vector<std::string> { "SNA", "ARC", "SNA" }));
    int index = -1;
    // Case is ignored in an unsorted list too, and the index is then the entry's position.
    QVERIFY(list.Find("arc", index));
    QCOMPARE(index, 1);
}

void TestStringList::sortedListRefusesPlacedWrites()
{
    const auto list = SortedList(AnswerWords);
    // Index 0 is valid here, so the exception can only come from the list being sorted: "ZZZ" in
    // first place would break the order that lookups rely on.
    QVERIFY_THROWS_EXCEPTION(EStringListError, list->Insert(0, "ZZZ"));
    QVERIFY_THROWS_EXCEPTION(EStringListError, list->SetStrings(0, "ZZZ"));
    QCOMPARE(Entries(*list), SortedAnswerWords);
}

void TestStringList::indexErrorsThrow_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("index");
    // The list under test has three entries, 0 to 2. Reading, writing and deleting are therefore
    // tried at 3, but Insert at 4, because 3 is the place right after the last entry.
    QTest::newRow("read before the start") << QStringLiteral("Strings") << -1;
    QTest::newRow("read at Count") << QStringLiteral("Strings") << 3;
    QTest::newRow("write before the start") << QStringLiteral("SetStrings") << -1;
    QTest::newRow("write at Count") << QStringLiteral("SetStrings") << 3;
    QTest::newRow("insert before the start") << QStringLiteral("Insert") << -1;
    QTest::newRow("insert past Count") << QStringLiteral("Insert") << 4;
    QTest::newRow("delete before the start") << QStringLiteral("Delete") << -1;
    QTest::newRow("delete at Count") << QStringLiteral("Delete") << 3;
}

void TestStringList::indexErrorsThrow()
{
    QFETCH(QString, operation);
    QFETCH(int, index);
    const auto list = UnsortedList({ "AFT", "ARC", "BET" });
    // Turns the operation's name from the table into a call; a name that matches none of the three
    // tests means Delete.
    const auto apply = [&] {
        if (operation == QLatin1String("Strings"))
            list->Strings(index);
        else if (operation == QLatin1String("SetStrings"))
            list->SetStrings(index, "X");
        else if (operation == QLatin1String("Insert"))
            list->Insert(index, "X");
        else
            list->Delete(index);
    };
    QVERIFY_THROWS_EXCEPTION(EStringListError, apply());
    // A refused operation has to leave the entries as they were.
    QCOMPARE(Entries(*list), (std::vector<std::string> { "AFT", "ARC", "BET" }));
}

void TestStringList::deleteShiftsAndLookupsFollow()
{
    const auto list = SortedList(AnswerWords);
    // Looks up once before deleting, so that the lookups further down would show any state left
    // over from the full list.
    QVERIFY(list->Find("afterglow"));
    list->Delete(0);
    // The first deletion moved each later word down by one, so index 2 is now DEMYSTIFY, which was
    // 3.
    list->Delete(2);
    QCOMPARE(Entries(*list),
             (std::vector<std::string> { "ARCHENEMY", "BETROTHAL", "SCOUNDREL", "SNAKEBITE" }));
    int index = -1;
    QVERIFY(!list->Find("afterglow"));
    QVERIFY(!list->Find("DEMYSTIFY", index));
    // Both lookups give 2 for different reasons: DEMYSTIFY would be inserted there, and SCOUNDREL
    // stands there.
    QCOMPARE(index, 2);
    QVERIFY(list->Find("scoundrel", index));
    QCOMPARE(index, 2);

    const auto blocks = UnsortedList({ "AFT", "ARC", "BET" });
    blocks->SetStrings(1, "DEM");
    // Inserting at 0 shifts the entry just rewritten from 1 to 2.
    blocks->Insert(0, "YST");
    QCOMPARE(Entries(*blocks), (std::vector<std::string> { "YST", "AFT", "DEM", "BET" }));
    QVERIFY(!blocks->Find("arc"));
    QVERIFY(blocks->Find("dem"));
}

void TestStringList::switchingSortedOnSorts()
{
    const auto list = UnsortedList({ "SNA", "arc", "BET", "aft" });
    list->SetSorted(true);
    QCOMPARE(Entries(*list), (std::vector<std::string> { "aft", "arc", "BET", "SNA" }));
    // "DEM" goes between "BET" at 2 and "SNA", which shows that Add keeps to the new order.
    QCOMPARE(list->Add("DEM"), 3);

    // Changing case sensitivity has to sort the existing entries again: capitals now come before
    // small letters, so "aft" and "arc" move to the end.
    list->SetCaseSensitive(true);
    QCOMPARE(Entries(*list), (std::vector<std::string> { "BET", "DEM", "SNA", "aft", "arc" }));
    QVERIFY(!list->Find("ARC"));
    QVERIFY(list->Find("arc"));
}

// Creates a QCoreApplication, so the tests need no display, and applicationFilePath has the
// application object it depends on.
QTEST_GUILESS_MAIN(TestStringList)
#include "tst_stringlist.moc"
