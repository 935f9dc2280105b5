// Test helper: records every message box the program shows and answers it with Enter.
#include "messageboxes.h"

#include "components/messagebox.h"

#include <QAbstractButton>
#include <QTest>

namespace testing {

MessageBoxes::MessageBoxes()
{
    components::SetMessageBoxObserver([this](QMessageBox& box) {
        ShownBox shownBox { box.windowTitle(), box.text(), box.icon(), {} };
        for (QAbstractButton* button : box.buttons())
            shownBox.buttons << button->text();
        boxes.push_back(shownBox);
        QTest::keyClick(&box, Qt::Key_Enter);
    });
}

MessageBoxes::~MessageBoxes()
{
    components::SetMessageBoxObserver(nullptr);
}

QStringList MessageBoxes::Texts() const
{
    QStringList result;
    for (const ShownBox& box : boxes)
        result << box.text;
    return result;
}

} // namespace testing
