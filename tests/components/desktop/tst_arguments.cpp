// Tests of the command line that the program hands on to Qt.
#include "components/desktop/arguments.h"

#include <QTest>
#include <string>
#include <vector>

using components::KeepDesktopArguments;

using Arguments = std::vector<std::string>;
// Lets QVariant hold a whole command line, which the columns of the data table and QFETCH need.
Q_DECLARE_METATYPE(Arguments)

class TestArguments : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a command line with what must be left of it. The program's name stands first
    // in both, since it is never dropped.
    void onlyTheDesktopsArgumentsReachQt_data()
    {
        QTest::addColumn<Arguments>("given");
        QTest::addColumn<Arguments>("kept");

        QTest::newRow("none") << Arguments { "quillaby" } << Arguments { "quillaby" };
        QTest::newRow("platform and display")
            << Arguments { "quillaby", "-platform", "xcb", "-display", ":1" }
            << Arguments { "quillaby", "-platform", "xcb", "-display", ":1" };
        QTest::newRow("with two dashes")
            << Arguments { "quillaby", "--platform", "xcb", "--display", ":1" }
            << Arguments { "quillaby", "--platform", "xcb", "--display", ":1" };
        QTest::newRow("the session manager's") << Arguments { "quillaby", "-session", "10d2e_3" }
                                               << Arguments { "quillaby", "-session", "10d2e_3" };
        QTest::newRow("mirrored") << Arguments { "quillaby", "-reverse" }
                                  << Arguments { "quillaby" };
        // A dropped option takes its value along: were "300x200+0+0" left behind, Qt would see a
        // stray argument.
        QTest::newRow("placed and sized")
            << Arguments { "quillaby",    "-qwindowgeometry", "300x200+0+0", "-geometry",
                           "300x200+0+0", "--geometry",       "10x10" }
            << Arguments { "quillaby" };
        QTest::newRow("style, title, help, a file")
            << Arguments { "quillaby", "-style", "fusion",    "-qwindowtitle",
                           "X",        "--help", "puzzle.txt" }
            << Arguments { "quillaby" };
        // The kept pairs close up in their old order: of nine entries five stay, and "-display"
        // moves from index 2 to 1.
        QTest::newRow("kept among the rest")
            << Arguments { "quillaby",  "-reverse", "-display",         ":2", "file",
                           "-platform", "xcb",      "-qwindowgeometry", "1x1" }
            << Arguments { "quillaby", "-display", ":2", "-platform", "xcb" };
        // A value is taken as it comes, even when it looks like an option.
        QTest::newRow("a value like an option") << Arguments { "quillaby", "-display", "-reverse" }
                                                << Arguments { "quillaby", "-display", "-reverse" };
        // An option that lacks its value is dropped too, so Qt never gets a "-platform" with
        // nothing after it.
        QTest::newRow("an option without its value")
            << Arguments { "quillaby", "-reverse", "-platform" } << Arguments { "quillaby" };
        // "-style" is not taken to own the next entry, so "-platform" is still read as an option
        // and keeps "offscreen".
        QTest::newRow("an option's name as a value of another")
            << Arguments { "quillaby", "-style", "-platform", "offscreen" }
            << Arguments { "quillaby", "-platform", "offscreen" };
        // Names match whole and with one or two dashes only; the would-be values "x" and ":1" go
        // as well.
        QTest::newRow("a look-alike")
            << Arguments { "quillaby", "-platforms", "x", "---display", ":1" }
            << Arguments { "quillaby" };
    }

    void onlyTheDesktopsArgumentsReachQt()
    {
        QFETCH(Arguments, given);
        QFETCH(Arguments, kept);
        // The pointers lead into the strings of given, which must stay unchanged in number while
        // argv is in use.
        std::vector<char*> argv;
        for (std::string& argument : given)
            argv.push_back(argument.data());
        // As in main, a null follows the last argument and argc does not count it.
        argv.push_back(nullptr);
        int argc = int(given.size());
        KeepDesktopArguments(argc, argv.data());
        Arguments result(argv.begin(), argv.begin() + argc);
        QCOMPARE(result, kept);
        // The null has to move down with the shortened list: with five arguments kept it stands at
        // index 5.
        QCOMPARE(argv[std::size_t(argc)], nullptr);
    }
};

// No GUI application is made, so the test runs without a display.
QTEST_GUILESS_MAIN(TestArguments)
#include "tst_arguments.moc"
