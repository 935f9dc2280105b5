// The simple controls of a form: button, label, static text and panel.
#include "controls.h"

#include "events.h"

#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVariant>

namespace components {

namespace {

    constexpr char FontPixelSizeProperty[] = "FontPixelSize";

    // Keeps no state of its own, so one object can filter the events of many widgets.
    class FontPixelSizeFollower : public QObject {
    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() != QEvent::DynamicPropertyChange
                || static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName()
                    != FontPixelSizeProperty)
                return false;
            auto& widget = static_cast<QWidget&>(*watched);
            const QVariant pixels = widget.property(FontPixelSizeProperty);
            // Clearing the property sends the same event with an invalid value; the font then
            // stays as it is.
            if (pixels.isValid()) {
                QFont font = widget.font();
                font.setPixelSize(pixels.toInt());
                widget.setFont(font);
            }
            // False even after the font is set, so that the widget still gets the event itself.
            return false;
        }
    };

} // namespace

void FollowFontPixelSize(QWidget& widget)
{
    static FontPixelSizeFollower follower;
    // A filter sees only later changes, so a size set before this call would not be taken.
    widget.installEventFilter(&follower);
}

TButton::TButton(QWidget* parent)
    : QPushButton(parent)
{
    FollowFontPixelSize(*this);
    // In a dialog, Qt would otherwise make the button the default one as it takes the focus.
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] { RaiseEvent(this, "OnClick"); });
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    // Qt's own handling, below, answers the keys that choose at their release.
    if (ChooseKey(TChooser::Button, *event) == TChooseKey::AtPress && !event->isAutoRepeat()) {
        // Emits clicked, so a key reaches OnClick by the same connection as the mouse. Qt never
        // sees this press, so the release does not click again.
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

TLabel::TLabel(QWidget* parent)
    : QLabel(parent)
{
    FollowFontPixelSize(*this);
    // Qt would otherwise guess the format and render text that looks like markup.
    setTextFormat(Qt::PlainText);
}

TStaticText::TStaticText(QWidget* parent)
    : QLabel(parent)
{
    FollowFontPixelSize(*this);
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
}

void TStaticText::mousePressEvent(QMouseEvent* event)
{
    // A press of another button clears it, so left down, right down, left up is no click.
    pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TStaticText::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release here even when the mouse was dragged off: on a label 100 pixels wide, x
    // = 99 still counts and x = 100 does not.
    const bool click = pressed && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    // Cleared before the handler runs, which may process further events.
    pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        RaiseEvent(this, "OnClick");
}

TPanel::TPanel(QWidget* parent)
    : QFrame(parent)
{
    // Children without a font size of their own inherit the panel's.
    FollowFontPixelSize(*this);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setFocusPolicy(Qt::NoFocus);
}

} // namespace components
