// Test helper: records every message box the program shows and answers it, so that a test
// sees each box without sleeping, while the real box is still built and shown.
#pragma once

#include <QMessageBox>
#include <QStringList>
#include <vector>

namespace testing {

struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QStringList buttons;
};

class MessageBoxes {
public:
    // Answers every box by pressing Enter on it, unless told otherwise.
    MessageBoxes();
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
