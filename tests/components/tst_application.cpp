// The application object: the title of its boxes, errors escaping a handler, event bindings
// and the screen cursor.
#include "components/application.h"
#include "components/controls.h"
#include "components/events.h"
#include "components/form.h"
#include "messageboxes.h"

#include <QApplication>
#include <QTest>
#include <stdexcept>

using namespace components;

namespace {

// A form with one button whose handler fails and one whose handler works.
class FailingForm : public TForm {
    Q_OBJECT

public:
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
    void HandlerWithoutSender() { }
};

} // namespace

class TestApplication : public QObject {
    Q_OBJECT

private slots:
    void titleOfExecutable_data();
    void titleOfExecutable();
    void errorInAHandlerIsShownAndPlayGoesOn();
    void bindingsNamingNoHandlerAreRefused_data();
    void bindingsNamingNoHandlerAreRefused();
    void hourglassIsOneOverride();
};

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
    QTest::mouseClick(form.failing, Qt::LeftButton);
    QCOMPARE(form.failingRuns, 2);
    QCOMPARE(boxes.shown().size(), std::size_t(2));
    for (const testing::ShownBox& box : boxes.shown()) {
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.text, QStringLiteral("List index out of bounds (27)"));
        QCOMPARE(box.buttons, QStringList { QStringLiteral("OK") });
        QCOMPARE(box.title, QStringLiteral("tst_application"));
    }

    QTest::mouseClick(form.working, Qt::LeftButton);
    QCOMPARE(form.workingRuns, 1);
    QCOMPARE(boxes.shown().size(), std::size_t(2));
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
    QTest::newRow("an empty name") << QByteArray("OnActivate") << "" << true;
    QTest::newRow("not an event") << QByteArray("Hint") << "MissingClick" << false;
}

void TestApplication::bindingsNamingNoHandlerAreRefused()
{
    QFETCH(QByteArray, property);
    QFETCH(QString, handler);
    QFETCH(bool, refused);
    FailingForm form;
    form.working->setProperty(property.constData(), handler);
    if (refused)
        QVERIFY_THROWS_EXCEPTION(std::logic_error, CheckEventBindings(&form));
    else
        CheckEventBindings(&form);
}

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
