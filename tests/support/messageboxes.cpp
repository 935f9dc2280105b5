// Test helper: records every message box the program shows and answers it with Enter.
#include "messageboxes.h"

#include "components/messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

namespace testing {

// Installs an observer that copies a box's state into boxes, lets look inspect the box, and only
// then presses Enter, since the key may close it. The observer keeps a pointer to this object,
// which therefore must stay where it is while installed.
MessageBoxes::MessageBoxes(std::function<void(QMessageBox&)> look)
{
    components::SetMessageBoxObserver([this, look = std::move(look)](QMessageBox& box) {
        ShownBox shownBox;
        shownBox.title = box.windowTitle();
        shownBox.text = box.text();
        shownBox.icon = box.icon();
        for (QAbstractButton* button : box.buttons())
            shownBox.buttons << button->text();
        shownBox.visible = box.isVisible();
        shownBox.modal = box.isModal();
        shownBox.activeModal = QApplication::activeModalWidget() == &box;
        boxes.push_back(shownBox);
        if (look)
            look(box);
        QTest::keyClick(&box, Qt::Key_Enter);
    });
}

MessageBoxes::~MessageBoxes()
{
    // Without this, a box shown later would call an observer whose object is gone.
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
