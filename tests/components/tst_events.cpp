// Tests of the keys that choose on each kind of control (ChooseKey), each key asked of the
// helper and pressed, held and released on a real control of that kind.
#include "components/controls.h"
#include "components/events.h"
#include "components/form.h"
#include "components/memo.h"
#include "components/stringgrid.h"

#include <QKeyEvent>
#include <QTest>

using components::TChooseKey;
using components::TChooser;

namespace {

// A form with a control of each kind, every event of each bound to one handler that counts.
class ChoosingForm : public components::TForm {
    Q_OBJECT

public:
    // Handlers are given by name, as strings, so renaming the slot Raised means changing these
    // strings too; the compiler does not tie them together. Loaded comes last, when the controls
    // exist and their properties are set.
    ChoosingForm()
    {
        resize(400, 200);
        button = new components::TButton(this);
        button->setGeometry(10, 10, 100, 25);
        button->setProperty("OnClick", QStringLiteral("Raised"));
        grid = new components::TStringGrid(this);
        grid->setGeometry(10, 40, 233, 153);
        grid->SetColCount(9);
        grid->SetRowCount(6);
        grid->SetDefaultColWidth(24);
        memo = new components::TMemo(this);
        memo->setGeometry(250, 10, 140, 180);
        // Grid and memo have a second event, OnChooseKey, bound to the same counter as OnClick. A
        // key that raised both would count 2 and fail the row. The casts give the list one common
        // element type.
        for (QWidget* control : { static_cast<QWidget*>(grid), static_cast<QWidget*>(memo) }) {
            control->setProperty("OnClick", QStringLiteral("Raised"));
            control->setProperty("OnChooseKey", QStringLiteral("Raised"));
        }
        Loaded();
    }

    QWidget* Control(TChooser kind) const
    {
        switch (kind) {
        case TChooser::Button:
            return button;
        case TChooser::Grid:
            return grid;
        case TChooser::Memo:
            return memo;
        }
        // Reached only by a value other than the three above.
        return nullptr;
    }

    // The form is given to each control as its parent, and nothing here deletes them.
    components::TButton* button;
    components::TStringGrid* grid;
    components::TMemo* memo;
    // Never set back to 0: each row gets a new form, so its count starts afresh.
    int raised = 0;

public slots:
    void Raised(TObject* /*Sender*/) { ++raised; }
};

// What the key types, as the window system gives it.
QString TextOf(Qt::Key key)
{
    // Return and keypad Enter both type a carriage return. A key without text, such as Select,
    // gets a null string. Modifiers play no part here.
    switch (key) {
    case Qt::Key_Space:
        return QStringLiteral(" ");
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_A:
        return QStringLiteral("a");
    default:
        return {};
    }
}

// A key held down as X11 repeats it: a release and a press, both flagged as repeated.
void Repeat(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // The release comes first, as the key is already down when this is called, and the key is left
    // down for the next repeat or the real release. The last argument of the event marks it as
    // auto-repeated. sendEvent delivers at once, so the count can be compared right after.
    for (QEvent::Type type : { QEvent::KeyRelease, QEvent::KeyPress }) {
        QKeyEvent repeated(type, key, modifiers, TextOf(key), true);
        QCoreApplication::sendEvent(control, &repeated);
    }
}

} // namespace

// Both enums are columns of the data table below, which keeps its values as QVariants.
Q_DECLARE_METATYPE(TChooser)
Q_DECLARE_METATYPE(TChooseKey)

class TestEvents : public QObject {
    Q_OBJECT

private slots:
    // Runs before each row of the table, so no focus, pressed key or count carries over from one
    // row to the next. The form has to be the active window before a control in it can have the
    // keyboard focus; if it does not become so, the row fails here and its test is not run.
    void init()
    {
        form = std::make_unique<ChoosingForm>();
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    // Runs after each row, failed or not, and destroys the form while the application object still
    // exists.
    void cleanup() { form.reset(); }

    void chooseKeys_data()
    {
        QTest::addColumn<TChooser>("control");
        // Held as an int, and turned back into a Qt::Key in the test.
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<TChooseKey>("chooses");

        const Qt::KeyboardModifiers none;
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
        // Qt flags keys of the keypad with a modifier of their own. It must not count as one that
        // the user holds: keypad Enter alone chooses on a button, yet with Shift it does not.
        const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
        struct Case {
            const char* name;
            TChooser control;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            TChooseKey chooses;
        };
        // The kinds differ most in Space and Ctrl. A button takes Space at its release, with Ctrl
        // or without; the grid takes it at its press and only unmodified; the memo chooses with
        // Ctrl+Enter alone, and adding Shift to that undoes it.
        const Case cases[] = {
            { "button, Enter", TChooser::Button, Qt::Key_Return, none, TChooseKey::AtPress },
            { "button, keypad Enter", TChooser::Button, Qt::Key_Enter, keypad,
              TChooseKey::AtPress },
            { "button, Space", TChooser::Button, Qt::Key_Space, none, TChooseKey::AtRelease },
            { "button, Ctrl+Space", TChooser::Button, Qt::Key_Space, ctrl, TChooseKey::AtRelease },
            { "button, Select", TChooser::Button, Qt::Key_Select, none, TChooseKey::AtRelease },
            { "button, Ctrl+Enter", TChooser::Button, Qt::Key_Return, ctrl, TChooseKey::None },
            { "button, Shift+keypad Enter", TChooser::Button, Qt::Key_Enter, shift | keypad,
              TChooseKey::None },
            { "button, a letter", TChooser::Button, Qt::Key_A, none, TChooseKey::None },

            { "grid, Enter", TChooser::Grid, Qt::Key_Return, none, TChooseKey::AtPress },
            { "grid, keypad Enter", TChooser::Grid, Qt::Key_Enter, keypad, TChooseKey::AtPress },
            { "grid, Space", TChooser::Grid, Qt::Key_Space, none, TChooseKey::AtPress },
            { "grid, Ctrl+Space", TChooser::Grid, Qt::Key_Space, ctrl, TChooseKey::None },
            { "grid, Shift+Space", TChooser::Grid, Qt::Key_Space, shift, TChooseKey::None },
            { "grid, Ctrl+Enter", TChooser::Grid, Qt::Key_Return, ctrl, TChooseKey::None },
            { "grid, Shift+Enter", TChooser::Grid, Qt::Key_Return, shift, TChooseKey::None },
            { "grid, Select", TChooser::Grid, Qt::Key_Select, none, TChooseKey::None },

            { "memo, Ctrl+Enter", TChooser::Memo, Qt::Key_Return, ctrl, TChooseKey::AtPress },
            { "memo, Ctrl+keypad Enter", TChooser::Memo, Qt::Key_Enter, ctrl | keypad,
              TChooseKey::AtPress },
            { "memo, Enter", TChooser::Memo, Qt::Key_Return, none, TChooseKey::None },
            { "memo, keypad Enter", TChooser::Memo, Qt::Key_Enter, keypad, TChooseKey::None },
            { "memo, Space", TChooser::Memo, Qt::Key_Space, none, TChooseKey::None },
            { "memo, Ctrl+Space", TChooser::Memo, Qt::Key_Space, ctrl, TChooseKey::None },
            { "memo, Shift+Enter", TChooser::Memo, Qt::Key_Return, shift, TChooseKey::None },
            { "memo, Ctrl+Shift+Enter", TChooser::Memo, Qt::Key_Return, ctrl | shift,
              TChooseKey::None },
        };
        for (const Case& c : cases)
            QTest::newRow(c.name) << c.control << int(c.key) << c.modifiers << c.chooses;
    }
    // The helper's answer is what the control does: a choosing key raises one event, at its
    // press or at its release, however long it is held; any other key raises none.
    void chooseKeys()
    {
        QFETCH(TChooser, control);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(TChooseKey, chooses);
        const auto pressed = Qt::Key(key);

        // This event is only shown to the helper and never sent, so its answer is had before the
        // control has seen a key.
        const QKeyEvent asked(QEvent::KeyPress, pressed, modifiers, TextOf(pressed));
        QCOMPARE(components::ChooseKey(control, asked), chooses);

        QWidget* widget = form->Control(control);
        widget->setFocus(Qt::TabFocusReason);
        // Without this check a row that expects no event could pass merely because the control
        // never had the focus.
        QVERIFY(widget->hasFocus());
        QTest::keyPress(widget, pressed, modifiers);
        // A key that chooses at its release must not have raised anything yet, so AtRelease counts
        // 0 here, like None.
        QCOMPARE(form->raised, chooses == TChooseKey::AtPress ? 1 : 0);
        Repeat(widget, pressed, modifiers);
        Repeat(widget, pressed, modifiers);
        // Two repeats must change nothing. They hold releases as well as presses, so a control
        // that ignored the auto-repeat flag would raise its event too early or too often.
        QCOMPARE(form->raised, chooses == TChooseKey::AtPress ? 1 : 0);
        QTest::keyRelease(widget, pressed, modifiers);
        // The count is the total since the press. Space on a button goes 0, 0, 1 through the three
        // checks, Enter on the grid 1, 1, 1, and a letter on a button 0, 0, 0.
        QCOMPARE(form->raised, chooses == TChooseKey::None ? 0 : 1);
    }

private:
    // Empty between rows: init fills it and cleanup empties it.
    std::unique_ptr<ChoosingForm> form;
};

// Real widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TestEvents)
#include "tst_events.moc"
