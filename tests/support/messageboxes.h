// Test helper: records every message box the program shows and answers it, so that a test
// sees each box without sleeping, while the real box is still built and shown.
#pragma once

#include <QMessageBox>
#include <QStringList>
#include <functional>
#include <vector>

namespace testing {

// A box as it stood once shown, before it was answered.
struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool visible = false;
    bool modal = false;
    // Whether it was the application's active modal widget, which takes the player's input.
    bool activeModal = false;
};

class MessageBoxes {
public:
    // Records and answers every box by pressing Enter on it; first, when given, look sees each
    // box as shown, for what a test wants to know beyond a ShownBox.
    explicit MessageBoxes(std::function<void(QMessageBox&)> look = {});
    ~MessageBoxes();
    MessageBoxes(const MessageBoxes&) = delete;
    MessageBoxes& operator=(const MessageBoxes&) = delete;

    const std::vector<ShownBox>& Shown() const { return boxes; }
    QStringList Texts() const;
    void Clear() { boxes.clear(); }

private:
    std::vector<ShownBox> boxes;
};

} // namespace testing
