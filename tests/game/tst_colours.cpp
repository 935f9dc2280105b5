// The window's colours under the desktop's palette: every text readable, selections visible,
// and nothing changed where the desktop's palette reads already.
#include "components/desktop/contrast.h"
#include "gamewindow.h"
#include "palettes.h"

#include <QApplication>
#include <QStyle>
#include <QTest>

using components::ContrastRatio;
using components::SelectionContrast;
using components::TextContrast;
using testing::DarkerPalette;
using testing::HighContrastPalette;

namespace {

// The background Memo1 is expected to keep under dark and light palettes alike.
const QColor LightYellow(255, 255, 221);

} // namespace

class TestColours : public QObject {
    Q_OBJECT

private slots:
    // The palette belongs to the application, not to a window, so one row's dark palette would
    // otherwise reach the next. Starting from the style's standard palette also keeps the
    // desktop's own colours out of the results.
    void init() { QApplication::setPalette(QApplication::style()->standardPalette()); }
    void cleanupTestCase() { init(); }

    void readable_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<bool>("changedWhileRunning");
        QTest::newRow("darker") << DarkerPalette() << false;
        QTest::newRow("high contrast") << HighContrastPalette() << false;
        QTest::newRow("darker, once the window is up") << DarkerPalette() << true;
        QTest::newRow("high contrast, once the window is up") << HighContrastPalette() << true;
    }
    void readable()
    {
        QFETCH(QPalette, palette);
        QFETCH(bool, changedWhileRunning);
        // A palette reaches the window in two ways: it is there when the controls are created, or
        // it arrives as a change to controls that already have their colours. Each palette is
        // tried both ways.
        if (!changedWhileRunning)
            QApplication::setPalette(palette);
        testing::GameWindow game;
        if (changedWhileRunning)
            QApplication::setPalette(palette);
        TForm1& form = game.Form();
        for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
            const QPalette memo1 = form.Memo1->palette();
            // The background stays light under a dark palette, so the text can't follow the
            // palette's light text colour and has to be black.
            QCOMPARE(memo1.color(group, QPalette::Base), LightYellow);
            QCOMPARE(memo1.color(group, QPalette::Text), QColor(Qt::black));
            // The credit is measured against the palette's window colour, with the foreground
            // taken from the label itself.
            const QColor credit = form.StaticText1->palette().color(group, QPalette::WindowText);
            QVERIFY2(ContrastRatio(credit, palette.color(group, QPalette::Window)) >= TextContrast,
                     qPrintable(credit.name()));
            // The credit may be lightened but must stay a blue: full blue, with red and green
            // equal and below 255. (0, 0, 255) and (128, 128, 255) pass, white does not.
            QVERIFY2(credit.blue() == 255 && credit.red() == credit.green() && credit.red() < 255,
                     qPrintable(credit.name()));
            // The list's type is spelled out because the controls are pointers to different
            // classes, from which no common type is deduced.
            for (QWidget* control : std::initializer_list<QWidget*> {
                     form.Memo2, form.StringGrid1, form.Label1, form.SearchBtn }) {
                const QPalette colours = control->palette();
                // Text on its background in each of the three role pairs a control may draw with,
                // whichever of them this control uses.
                for (const auto& [text, background] :
                     { std::pair { QPalette::Text, QPalette::Base },
                       std::pair { QPalette::WindowText, QPalette::Window },
                       std::pair { QPalette::ButtonText, QPalette::Button } })
                    QVERIFY(
                        ContrastRatio(colours.color(group, text), colours.color(group, background))
                        >= TextContrast);
            }
        }
        // Memo1's selection shows while it has the focus; the board's is its current cell.
        const QPalette memo1 = form.Memo1->palette();
        const QPalette grid = form.StringGrid1->palette();
        // Asked without a colour group, the palette answers for its current one, so Memo1's
        // selection is checked in one state only, unlike the board's below.
        QVERIFY(ContrastRatio(memo1.color(QPalette::Highlight), LightYellow) >= SelectionContrast);
        QVERIFY(
            ContrastRatio(memo1.color(QPalette::HighlightedText), memo1.color(QPalette::Highlight))
            >= SelectionContrast);
        // Both groups count here, since the current cell has to be visible also while the window
        // is inactive.
        for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
            QVERIFY(ContrastRatio(grid.color(group, QPalette::Highlight),
                                  grid.color(group, QPalette::Base))
                    >= SelectionContrast);
            QVERIFY(ContrastRatio(grid.color(group, QPalette::HighlightedText),
                                  grid.color(group, QPalette::Highlight))
                    >= SelectionContrast);
        }
    }

    // The style's own light palette reads everywhere: no control is given colours of its own
    // beyond the layout's, also after a dark palette came and went.
    void lightPaletteUntouched_data()
    {
        QTest::addColumn<bool>("afterDark");
        QTest::newRow("from the start") << false;
        QTest::newRow("after a dark palette") << true;
    }
    void lightPaletteUntouched()
    {
        QFETCH(bool, afterDark);
        // Taken before any dark palette is set, as it is both the palette to go back to and the
        // standard for the comparisons below.
        const QPalette light = QApplication::palette();
        if (afterDark)
            QApplication::setPalette(DarkerPalette());
        testing::GameWindow game;
        // Set only once the window stands, so the controls have first been coloured for the dark
        // palette and must then give those colours up.
        if (afterDark)
            QApplication::setPalette(light);
        TForm1& form = game.Form();
        // The blue is the layout's own colour, so it is compared with a constant and not with the
        // palette.
        QCOMPARE(form.StaticText1->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QCOMPARE(form.Memo1->palette().color(QPalette::Text), light.color(QPalette::Text));
        QCOMPARE(form.Memo1->palette().color(QPalette::Base), LightYellow);
        for (QWidget* control :
             std::initializer_list<QWidget*> { form.Memo1, form.Memo2, form.StringGrid1 }) {
            // Equality, not contrast, is asked for: a highlight that was replaced by another
            // readable one would still fail.
            QCOMPARE(control->palette().color(QPalette::Highlight),
                     light.color(QPalette::Highlight));
            QCOMPARE(control->palette().color(QPalette::HighlightedText),
                     light.color(QPalette::HighlightedText));
        }
        QCOMPARE(form.Memo2->palette().color(QPalette::Text), light.color(QPalette::Text));
        QCOMPARE(form.Label1->palette().color(QPalette::WindowText),
                 light.color(QPalette::WindowText));
    }
};

QTEST_MAIN(TestColours)
#include "tst_colours.moc"
