// The application object: the title of its boxes, errors escaping a handler, event bindings
// and the screen cursor.
#include "components/application.h"
#include "components/controls.h"
#include "components/events.h"
#include "components/form.h"
#include "messageboxes.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

using namespace components;

namespace {

// A form with one button whose handler fails and one whose handler works.
class FailingForm : public TForm {
    Q_OBJECT

public:
    // The buttons are children of the form, which deletes them. OnClick holds the handler's name
    // as text, so a wrong name compiles and shows only when the bindings are looked up. This
    // constructor does not call Loaded(), which lets a test change a binding first and then call
    // CheckEventBindings itself.
    FailingForm()
        : failing(new TButton(this))
        , working(new TButton(this))
    {
        failing->setObjectName(QStringLiteral("FailingBtn"));
        failing->setProperty("OnClick", QStringLiteral("FailingBtnClick"));
        failing->setGeometry(10, 10, 100, 25);
        working->setObjectName(QStringLiteral("WorkingBtn"));
        working->setProperty("OnClick", QStringLiteral("WorkingBtnClick"));
        working->setGeometry(10, 50, 100, 25);
        resize(200, 100);
    }

    TButton* const failing;
    TButton* const working;
    int failingRuns = 0;
    int workingRuns = 0;

public slots:
    void FailingBtnClick(TObject* /*Sender*/)
    {
        ++failingRuns;
        throw std::out_of_range("List index out of bounds (27)");
    }
    void WorkingBtnClick(TObject* /*Sender*/) { ++workingRuns; }
    // Not bound anywhere in this form, yet the form passes the binding check: a slot without the
    // TObject* parameter does not count as a handler that needs a binding. Naming it in a binding
    // is refused for the same reason.
    void HandlerWithoutSender() { }
};

// A form that checks its bindings as it is built, with the working button's OnClick bound as
// BadBindingVariable says: the start-up of a program whose layout binds wrongly.
constexpr char BadBindingVariable[] = "QUILLABY_TEST_BAD_BINDING";

class LoadedForm : public FailingForm {
    Q_OBJECT

public:
    // The base constructor has already bound OnClick to WorkingBtnClick; the name from the
    // environment has to replace it before Loaded() checks the bindings.
    LoadedForm()
    {
        working->setProperty("OnClick", QString::fromLocal8Bit(qgetenv(BadBindingVariable)));
        Loaded();
    }
};

} // namespace

// Covers the application object from inside one process, except for a failed start-up, which ends
// the process. For that case badBindingEndsStartUpWithOneLine starts this same executable again
// with BadBindingVariable set and has it run only formWithABadBindingIsNotBuilt. The variable
// therefore tells parent from child: each of the two slots skips itself when it finds the other's
// situation.
class TestApplication : public QObject {
    Q_OBJECT

private slots:
    void titleOfExecutable_data();
    void titleOfExecutable();
    void errorInAHandlerIsShownAndPlayGoesOn();
    void bindingsNamingNoHandlerAreRefused_data();
    void bindingsNamingNoHandlerAreRefused();
    void handlersNamedByNoBindingAreRefused_data();
    void handlersNamedByNoBindingAreRefused();
    void badBindingEndsStartUpWithOneLine_data();
    void badBindingEndsStartUpWithOneLine();
    void formWithABadBindingIsNotBuilt();
    void hourglassIsOneOverride();
};

// The folder goes first, then everything from the first full stop; of what is left, the first
// character stays and the others turn to small letters. "/opt/qUILLABY" gives "qUILLABY" and then
// "quillaby". Cutting at the full stop before dropping the folder would break
// "/home/a.b/quillaby".
void TestApplication::titleOfExecutable_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("installed") << "/usr/bin/quillaby"
                               << "quillaby";
    QTest::newRow("capitals") << "QUILLABY.EXE"
                              << "Quillaby";
    QTest::newRow("up to the first full stop") << "Quilla.By.exe"
                                               << "Quilla";
    QTest::newRow("first character kept as it is") << "/opt/qUILLABY"
                                                   << "quillaby";
    QTest::newRow("digits and signs") << "build/Quill-2_X"
                                      << "Quill-2_x";
    QTest::newRow("dot in a folder name") << "/home/a.b/quillaby"
                                          << "quillaby";
    QTest::newRow("name starting with a full stop") << "/tmp/.quillaby"
                                                    << "";
}

void TestApplication::titleOfExecutable()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(QString::fromStdString(ApplicationTitleFor(path.toStdString())), title);
}

void TestApplication::errorInAHandlerIsShownAndPlayGoesOn()
{
    testing::MessageBoxes boxes;
    FailingForm form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    QTest::mouseClick(form.failing, Qt::LeftButton);
    // The second click shows that a failed handler stays connected and that its error is reported
    // again, not just the first time.
    QTest::mouseClick(form.failing, Qt::LeftButton);
    QCOMPARE(form.failingRuns, 2);
    QCOMPARE(boxes.Shown().size(), std::size_t(2));
    for (const testing::ShownBox& box : boxes.Shown()) {
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.text, QStringLiteral("List index out of bounds (27)"));
        QCOMPARE(box.buttons, QStringList { QStringLiteral("OK") });
        // The title comes from the name of the running executable, so renaming this test program
        // means changing the text here.
        QCOMPARE(box.title, QStringLiteral("tst_application"));
    }

    QTest::mouseClick(form.working, Qt::LeftButton);
    QCOMPARE(form.workingRuns, 1);
    QCOMPARE(boxes.Shown().size(), std::size_t(2));
    QVERIFY(form.isVisible());
}

void TestApplication::bindingsNamingNoHandlerAreRefused_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("handler");
    QTest::addColumn<bool>("refused");
    QTest::newRow("a handler of the form") << QByteArray("OnClick") << "WorkingBtnClick" << false;
    QTest::newRow("no such handler") << QByteArray("OnClick") << "MissingClick" << true;
    QTest::newRow("a slot without the sender")
        << QByteArray("OnClick") << "HandlerWithoutSender" << true;
    // A property that is present but empty still counts as a binding, and one that names nothing.
    // OnClick keeps its good handler in this row and the next, so only the property set here
    // decides the outcome.
    QTest::newRow("an empty name") << QByteArray("OnActivate") << "" << true;
    // Hint is no event, so its text is not looked up as a handler even though it has the form of
    // one.
    QTest::newRow("not an event") << QByteArray("Hint") << "MissingClick" << false;
}

void TestApplication::bindingsNamingNoHandlerAreRefused()
{
    QFETCH(QByteArray, property);
    QFETCH(QString, handler);
    QFETCH(bool, refused);
    FailingForm form;
    form.working->setProperty(property.constData(), handler);
    // The macro also accepts classes derived from std::logic_error. The other branch needs no
    // check of its own, since an exception leaving CheckEventBindings would fail the run.
    if (refused)
        QVERIFY_THROWS_EXCEPTION(std::logic_error, CheckEventBindings(&form));
    else
        CheckEventBindings(&form);
}

// FailingBtnClick stays bound to its own button in each row. With "FailingBtnClick" on the working
// button too, nothing names WorkingBtnClick, which is refused unless the form's own OnActivate
// names it: the search for bindings takes in the form as well as its children.
void TestApplication::handlersNamedByNoBindingAreRefused_data()
{
    QTest::addColumn<QString>("workingClick");
    QTest::addColumn<QString>("formActivate");
    QTest::addColumn<bool>("refused");
    QTest::newRow("each handler bound once") << "WorkingBtnClick"
                                             << "" << false;
    QTest::newRow("one handler bound twice, the other by none") << "FailingBtnClick"
                                                                << "" << true;
    QTest::newRow("a handler bound by the form's own event") << "FailingBtnClick"
                                                             << "WorkingBtnClick" << false;
}

void TestApplication::handlersNamedByNoBindingAreRefused()
{
    QFETCH(QString, workingClick);
    QFETCH(QString, formActivate);
    QFETCH(bool, refused);
    FailingForm form;
    form.working->setProperty("OnClick", workingClick);
    // An empty name would be refused as a binding in itself, so the property is left unset when
    // the row gives none.
    if (!formActivate.isEmpty())
        form.setProperty("OnActivate", formActivate);
    if (refused)
        QVERIFY_THROWS_EXCEPTION(EBindingError, CheckEventBindings(&form));
    else
        CheckEventBindings(&form);
}

void TestApplication::badBindingEndsStartUpWithOneLine_data()
{
    QTest::addColumn<QString>("binding");
    QTest::addColumn<QString>("line");
    QTest::newRow("a binding that names no handler")
        << "MissingClick"
        << "quillaby: cannot build the window: WorkingBtn.OnClick names no handler: MissingClick";
    // The first row leaves WorkingBtnClick unbound as well, but its message speaks of the missing
    // handler: a name that leads nowhere is reported ahead of a handler without a binding.
    QTest::newRow("a handler that no binding names")
        << "FailingBtnClick"
        << "quillaby: cannot build the window: LoadedForm::WorkingBtnClick is bound to no event";
}

void TestApplication::badBindingEndsStartUpWithOneLine()
{
    // With the variable set this is already a child run; going on would start further processes
    // from it.
    if (qEnvironmentVariableIsSet(BadBindingVariable))
        QSKIP("a run for one binding already");
    QFETCH(QString, binding);
    QFETCH(QString, line);
    // A runtime folder of its own, or Qt's start-up may complain of the one it finds.
    const QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QProcess run;
    // Starting from the parent's environment keeps settings such as the display and the Qt
    // platform, which the child needs to open its application object.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(BadBindingVariable), binding);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    run.setProcessEnvironment(environment);
    // Qt Test takes a function name as an argument and runs that slot alone.
    run.start(QCoreApplication::applicationFilePath(),
              { QStringLiteral("formWithABadBindingIsNotBuilt") });
    QVERIFY(run.waitForFinished(60000));
    // An exception that escaped and aborted the child would count as a crash; only after a normal
    // exit does the exit code mean anything.
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    // The whole of stderr has to be this one line, so a stray warning fails the test too. This
    // also tells the refusal from a form that was built after all, because a single QFAIL in the
    // child would give exit code 1 as well.
    QCOMPARE(QString::fromLocal8Bit(run.readAllStandardError()), line + QLatin1Char('\n'));
    QCOMPARE(run.exitCode(), 1);
}

void TestApplication::formWithABadBindingIsNotBuilt()
{
    if (!qEnvironmentVariableIsSet(BadBindingVariable))
        QSKIP("runs on its own, with the binding to try");
    LoadedForm* form = nullptr;
    // Expected not to return: the form's constructor fails its binding check, and CreateForm
    // reports that and ends the process.
    Application.CreateForm(form);
    QFAIL("a form that binds wrongly was built");
}

// Qt keeps override cursors on a stack, so each push needs its own pop. Setting the hourglass
// twice must push only once, or the single return to crDefault would leave a wait cursor behind.
// Setting crDefault again with nothing on the stack must change nothing.
void TestApplication::hourglassIsOneOverride()
{
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    Screen.SetCursor(crHourGlass);
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    Screen.SetCursor(crHourGlass);
    QCOMPARE(Screen.Cursor(), crHourGlass);
    Screen.SetCursor(crDefault);
    QCOMPARE(Screen.Cursor(), crDefault);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    Screen.SetCursor(crDefault);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

QTEST_MAIN(TestApplication)
#include "tst_application.moc"
