// Tests of the readable colours: WCAG's contrast ratio, the nearest readable colour, and the
// palette a control takes when the layout fixed some of its colours.
#include "components/desktop/contrast.h"
#include "palettes.h"

#include <QTest>

using namespace components;

namespace {

// Builds what a layout that fixed a single colour hands over: role is set for active and inactive
// windows, and the disabled group is left alone.
QPalette Given(QPalette::ColorRole role, const QColor& colour)
{
    QPalette given;
    // With the mask cleared, only the setColor calls below mark a colour as set, so resolve later
    // takes all the others from the desktop. A stray mark would pass for a choice of the layout.
    given.setResolveMask(0);
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive })
        given.setColor(group, role, colour);
    return given;
}

} // namespace

// The tests build on each other: ContrastRatio is checked against known numbers first, then serves
// as the measure for the colours that the later tests get back. When ratio fails, look there
// before trusting the other results.
class TestContrast : public QObject {
    Q_OBJECT

private slots:
    void ratio_data()
    {
        QTest::addColumn<QColor>("first");
        QTest::addColumn<QColor>("second");
        QTest::addColumn<double>("expected");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("either order") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("a colour on itself")
            << QColor(0x30, 0x8c, 0xc6) << QColor(0x30, 0x8c, 0xc6) << 1.0;
        // 4.54 lies just above the 4.5 that WCAG asks of normal text; one step lighter, 0x77,
        // gives about 4.48.
        QTest::newRow("the lightest grey that reads on white")
            << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
        QTest::newRow("clBlue on white") << QColor(Qt::blue) << QColor(Qt::white) << 8.59;
        QTest::newRow("clBlue on a dark panel")
            << QColor(Qt::blue) << QColor(0x35, 0x35, 0x35) << 1.43;
    }
    void ratio()
    {
        QFETCH(QColor, first);
        QFETCH(QColor, second);
        QFETCH(double, expected);
        // Compares whole hundredths, as the table gives two decimals: a ratio of 4.542 becomes 454
        // and equals 4.54.
        QCOMPARE(qRound(ContrastRatio(first, second) * 100), qRound(expected * 100));
    }

    // The rows name no expected colour, only the ratio to reach; the test then checks the
    // properties that the result must have.
    void readableAgainst_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<double>("ratio");
        QTest::newRow("clBlue on a dark panel")
            << QColor(Qt::blue) << QColor(0x35, 0x35, 0x35) << TextContrast;
        QTest::newRow("clBlue on black") << QColor(Qt::blue) << QColor(Qt::black) << TextContrast;
        QTest::newRow("light grey on light yellow")
            << QColor(0x91, 0x91, 0x90) << QColor(255, 255, 221) << TextContrast;
        QTest::newRow("cyan selection on light yellow")
            << QColor(0x1a, 0xeb, 0xff) << QColor(255, 255, 221) << SelectionContrast;
        // On this background white reaches only about 3.2 and black about 6.6, so the greater
        // contrast lies in darkening, although the colour is a middle grey.
        QTest::newRow("grey on a lighter grey: towards black")
            << QColor(0x80, 0x80, 0x80) << QColor(0x90, 0x90, 0x90) << TextContrast;
        QTest::newRow("already readable")
            << QColor(Qt::blue) << QColor(0xef, 0xef, 0xef) << TextContrast;
    }
    void readableAgainst()
    {
        QFETCH(QColor, colour);
        QFETCH(QColor, background);
        QFETCH(double, ratio);
        const QColor readable = ReadableAgainst(colour, background, ratio);
        QVERIFY2(ContrastRatio(readable, background) >= ratio, qPrintable(readable.name()));
        // A colour that reads already must come back unchanged, and there is then no direction to
        // check.
        if (ContrastRatio(colour, background) >= ratio) {
            QCOMPARE(readable, colour);
            return;
        }
        // The nearest that reads: each channel moved one way, the hue of a pure colour kept.
        const int towards = (readable.red() > colour.red() || readable.green() > colour.green()
                             || readable.blue() > colour.blue())
            ? 255
            : 0;
        // No channel may end further from the target than it began. For blue lightened to
        // 0x7777ff, red goes from 255 away to 136 away, while blue, already at 255, stays; hence
        // <= and not <.
        for (const auto& [from, to] : { std::pair { colour.red(), readable.red() },
                                        std::pair { colour.green(), readable.green() },
                                        std::pair { colour.blue(), readable.blue() } })
            QVERIFY(qAbs(towards - to) <= qAbs(towards - from));
        // Blue rows that get this far have dark backgrounds, so the colour is lightened: red and
        // green must rise equally, or the hue would shift.
        if (colour == QColor(Qt::blue)) {
            QCOMPARE(readable.blue(), 255);
            QCOMPARE(readable.red(), readable.green());
        }
    }

    // Each row: what the layout fixed, and the colour the control then shows.
    void readablePalette_data()
    {
        QTest::addColumn<QPalette>("given");
        QTest::addColumn<QPalette>("desktop");
        QTest::addColumn<int>("role");
        QTest::addColumn<QColor>("expected");
        const QColor lightYellow(255, 255, 221);
        const QPalette light = QPalette(QColor(0xef, 0xef, 0xef));
        // Only the background is fixed, so the text comes from the desktop; its white would be
        // lost on light yellow.
        QTest::newRow("a fixed background, the desktop's dark text: black")
            << Given(QPalette::Base, lightYellow) << testing::DarkerPalette() << int(QPalette::Text)
            << QColor(Qt::black);
        QTest::newRow("a fixed background, the desktop's readable text: kept")
            << Given(QPalette::Base, lightYellow) << light << int(QPalette::Text)
            << light.color(QPalette::Text);
        QTest::newRow("fixed blue text on the desktop's light window: kept")
            << Given(QPalette::WindowText, Qt::blue) << light << int(QPalette::WindowText)
            << QColor(Qt::blue);
        // Red and green rise together from 0 to 0x77 and blue stays full, as in readableAgainst.
        QTest::newRow("fixed blue text on the desktop's dark window: a lighter blue")
            << Given(QPalette::WindowText, Qt::blue) << testing::DarkerPalette()
            << int(QPalette::WindowText) << QColor(0x77, 0x77, 0xff);
        // This selection has a contrast of about 6.7 with the light yellow, so the desktop's
        // colour stands; the next row lightens the same one on a dark background.
        QTest::newRow("the dark desktop's selection on a fixed light background: kept")
            << Given(QPalette::Base, lightYellow) << testing::DarkerPalette()
            << int(QPalette::Highlight) << QColor(0x12, 0x60, 0x8a);
        // Each channel goes about 29% of its way to white: red from 0x12 to 0x56 is 68 of 237,
        // green from 0x60 to 0x8e is 46 of 159.
        QTest::newRow("a selection lost on the desktop's own dark background: lighter")
            << QPalette() << testing::DarkerPalette() << int(QPalette::Highlight)
            << QColor(0x56, 0x8e, 0xab);
        // The text depends on the selection's final colour: on 0x568eab black has about 5.9 and
        // white about 3.6, while on the unchanged 0x12608a white would win with about 6.8 to 3.1.
        // So the selection must be settled before its text.
        QTest::newRow("then the text in it: black")
            << QPalette() << testing::DarkerPalette() << int(QPalette::HighlightedText)
            << QColor(Qt::black);
        QTest::newRow("the desktop's own readable text: kept")
            << QPalette() << testing::DarkerPalette() << int(QPalette::Text) << QColor(Qt::white);
    }
    void readablePalette()
    {
        QFETCH(QPalette, given);
        QFETCH(QPalette, desktop);
        QFETCH(int, role);
        QFETCH(QColor, expected);
        // The first palette tells which colours the layout fixed; the second is complete, with the
        // desktop's colours filling the gaps.
        const QPalette readable = ReadablePalette(given, given.resolve(desktop));
        for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive })
            QCOMPARE(readable.color(group, QPalette::ColorRole(role)), expected);
    }

    // The desktop's own dimmed text of an inactive window is brought up to a readable grey.
    void inactiveTextBroughtUp()
    {
        // Only the inactive group is dimmed: 0x919190 on 0x303030 has a contrast of about 4.2,
        // while the active text stays white.
        QPalette desktop = testing::DarkerPalette();
        desktop.setColor(QPalette::Inactive, QPalette::Text, QColor(0x91, 0x91, 0x90));
        desktop.setColor(QPalette::Inactive, QPalette::Base, QColor(0x30, 0x30, 0x30));
        QPalette given;
        given.setResolveMask(0);
        const QPalette readable = ReadablePalette(given, given.resolve(desktop));
        const QColor text = readable.color(QPalette::Inactive, QPalette::Text);
        QVERIFY(ContrastRatio(text, QColor(0x30, 0x30, 0x30)) >= TextContrast);
        // The grey must rise but stay below 0xc0; a jump straight to white would read well and
        // still fail here.
        QVERIFY(text.red() > 0x91 && text.red() < 0xc0);
        // The groups are handled apart: mending the inactive text must not touch the active one.
        QCOMPARE(readable.color(QPalette::Active, QPalette::Text), QColor(Qt::white));
    }
};

QTEST_MAIN(TestContrast)
#include "tst_contrast.moc"
