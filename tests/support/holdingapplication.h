// Qt's application object with the screen reader's key holding entered as the program's own
// application object enters it: from notify, before Qt handles any event.
#pragma once

#include "components/desktop/screenreaderkeys.h"

#include <QApplication>
#include <QTest>

namespace testing {

class HoldingApplication final : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (keys && keys->Intercept(receiver, event))
            return true;
        return QApplication::notify(receiver, event);
    }

    // The holding that a test has set up, if any.
    components::TScreenReaderKeys* keys = nullptr;
};

inline HoldingApplication* Holding()
{
    return static_cast<HoldingApplication*>(qApp);
}

} // namespace testing

// QTEST_MAIN, with the holding application in place of Qt's.
#define QUILLABY_TEST_MAIN_HOLDING(TestObject)                                                     \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        testing::HoldingApplication application(argc, argv);                                       \
        application.setAttribute(Qt::AA_Use96Dpi, true);                                           \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
