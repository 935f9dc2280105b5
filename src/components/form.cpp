// A top-level window of the program, raising OnActivate as its layout binds it.
#include "form.h"

#include "application.h"
#include "contrast.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QFont>
#include <QVariant>

namespace components {

namespace {
    TForm* activeForm = nullptr;

    // A plain top-level widget is offered to screen readers as a filler; a form is a window.
    QAccessibleInterface* FormAccessibility(const QString& /*className*/, QObject* object)
    {
        if (auto* form = qobject_cast<TForm*>(object); form && form->isWindow())
            return new QAccessibleWidget(form, QAccessible::Window);
        return nullptr;
    }

    // A layout gives its fonts in pixels, as it places its controls: text then keeps its size
    // against the fixed window whatever the desktop's font dpi, and both scale together on
    // dense screens. Qt's layout files know only point sizes, so the size is a property of its
    // own; the rest of the font (family, weight, underline) comes from the layout's font.
    void ApplyFontPixelSize(QWidget& widget)
    {
        const QVariant pixels = widget.property("FontPixelSize");
        if (!pixels.isValid())
            return;
        QFont font = widget.font();
        font.setPixelSize(pixels.toInt());
        widget.setFont(font);
    }
}

TForm::TForm(QWidget* parent)
    : QWidget(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(FormAccessibility);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
}

TForm::~TForm()
{
    if (activeForm == this)
        activeForm = nullptr;
}

void TForm::Loaded()
{
    CheckEventBindings(this);
    ApplyFontPixelSize(*this);
    for (QWidget* child : findChildren<QWidget*>())
        ApplyFontPixelSize(*child);
    KeepControlsReadable(*this);
    for (QWidget* widget = nextInFocusChain(); widget != this;
         widget = widget->nextInFocusChain()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled()) {
            widget->setFocus(Qt::TabFocusReason);
            break;
        }
    }
}

bool TForm::event(QEvent* event)
{
    // A form of fixed size keeps it when maximised: not every platform honours the size limits
    // of a maximised window (the offscreen one stretches it over the screen).
    if (event->type() == QEvent::Resize && minimumSize() == maximumSize()
        && size() != minimumSize())
        resize(minimumSize());
    if (event->type() == QEvent::WindowActivate) {
        // A window manager frames the window only once it is shown: at the first activation,
        // before the player can have moved it, centre it again with its frame. Later ones
        // leave it where the player put it.
        if (!activatedOnce) {
            activatedOnce = true;
            if (frameGeometry().size() != geometry().size())
                CentreOnScreen(*this);
        }
        if (activeForm != this) {
            activeForm = this;
            const bool handled = QWidget::event(event);
            RaiseEvent(this, "OnActivate");
            return handled;
        }
    }
    return QWidget::event(event);
}

} // namespace components
