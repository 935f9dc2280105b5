// The simple controls of a form: button, label, static text and panel.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace components {

// Makes the widget take its FontPixelSize property, as soon as it is set, as the pixel size
// of its font; the rest of the font (family, weight, underline) stays as it is. A layout
// gives its fonts in pixels, as it places its controls: text then keeps its size against the
// fixed window whatever the desktop's font dpi, and both scale together on dense screens.
// Qt's layout files know only point sizes, so the size is a property of its own. Taking it at
// once, before the layout sets the control's text, lays the text out in its own font only.
void FollowFontPixelSize(QWidget& widget);

// Raises OnClick for a mouse click, and for its choose keys (ChooseKey) while it has the focus.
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
