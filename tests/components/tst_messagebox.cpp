// ShowMessage: the look of the box, the keys that close it, and where the focus goes after.
#include "components/messagebox.h"
#include "messageboxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

using namespace components;

namespace {

// Presses key where the box has put the focus, as the player would, once the box is active;
// returns whether that closed it. A box left open is closed, so that the test goes on.
bool AnswerWithKey(QMessageBox& box, Qt::Key key)
{
    const bool active = QTest::qWaitForWindowActive(&box);
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(active && box.isAncestorOf(focus) ? focus : &box, key);
    const bool closed = !box.isVisible();
    if (!closed)
        box.done(0);
    return closed;
}

} // namespace

class TestMessageBox : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void boxLooksAsShown();
    void keysCloseTheBox_data();
    void keysCloseTheBox();
    void focusReturnsToItsWidget();
};

void TestMessageBox::cleanup()
{
    SetMessageBoxObserver(nullptr);
}

void TestMessageBox::boxLooksAsShown()
{
    std::vector<QPoint> centreOffsets;
    const testing::MessageBoxes boxes([&](QMessageBox& box) {
        centreOffsets.push_back(box.frameGeometry().center()
                                - box.screen()->availableGeometry().center());
    });
    ShowMessage("Congratulations!\rYou solved it!");
    QCOMPARE(boxes.Shown().size(), std::size_t(1));
    const testing::ShownBox& look = boxes.Shown().front();
    QVERIFY(look.visible);
    QVERIFY(look.modal);
    QVERIFY(look.activeModal);
    QCOMPARE(look.icon, QMessageBox::NoIcon);
    QCOMPARE(look.title, QStringLiteral("tst_messagebox"));
    QCOMPARE(look.text, QStringLiteral("Congratulations!\nYou solved it!"));
    QCOMPARE(look.buttons, QStringList { QStringLiteral("OK") });
    // The box settles its final size as it is shown, a few pixels larger than the size it was
    // centred with.
    const QPoint centreOffset = centreOffsets.front();
    QVERIFY2(
        std::abs(centreOffset.x()) <= 6 && std::abs(centreOffset.y()) <= 6,
        qPrintable(
            QStringLiteral("off centre by %1, %2").arg(centreOffset.x()).arg(centreOffset.y())));
}

void TestMessageBox::keysCloseTheBox_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter);
}

void TestMessageBox::keysCloseTheBox()
{
    QFETCH(int, key);
    bool closedByKey = false;
    SetMessageBoxObserver(
        [&](QMessageBox& box) { closedByKey = AnswerWithKey(box, Qt::Key(key)); });
    ShowMessage("No word found");
    QVERIFY(closedByKey);
}

void TestMessageBox::focusReturnsToItsWidget()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    second->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), second);

    bool focusInBox = false;
    bool closedByKey = false;
    SetMessageBoxObserver([&](QMessageBox& box) {
        focusInBox
            = QTest::qWaitForWindowActive(&box) && box.isAncestorOf(QApplication::focusWidget());
        closedByKey = AnswerWithKey(box, Qt::Key_Return);
    });
    ShowMessage("Solution found!");
    QVERIFY(focusInBox);
    QVERIFY(closedByKey);
    QTRY_COMPARE(QApplication::focusWidget(), second);
    QCOMPARE(second->text(), QString());
}

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
