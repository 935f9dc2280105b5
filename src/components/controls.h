// The simple controls of a form: button, label, static text and panel.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace components {

// Raises OnClick for a mouse click, and for Space or Enter while it has the focus.
class TButton : public QPushButton {
    Q_OBJECT

public:
    explicit TButton(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class TLabel : public QLabel {
    Q_OBJECT

public:
    explicit TLabel(QWidget* parent = nullptr);
};

// A line of text that takes no focus and raises OnClick for a left click on it.
class TStaticText : public QLabel {
    Q_OBJECT

public:
    explicit TStaticText(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed = false;
};

// A raised bevel one pixel wide around its children; takes no focus.
class TPanel : public QFrame {
    Q_OBJECT

public:
    explicit TPanel(QWidget* parent = nullptr);
};

} // namespace components
