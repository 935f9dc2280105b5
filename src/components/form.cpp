// A top-level window of the program, raising OnActivate as its layout binds it.
#include "form.h"

#include "application.h"
#include "controls.h"
#include "desktop/contrast.h"
#include "desktop/layoutfonts.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QMetaMethod>
#include <QSet>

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
}

TForm::TForm(QWidget* parent)
    : QWidget(parent)
{
    ProvideLayoutFonts();
    FollowFontPixelSize(*this);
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

void TForm::HandlerRan(TObject* /*Sender*/) { }

void TForm::Loaded()
{
    CheckEventBindings(this);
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
    // of a maximised window (the offscreen one stretches it over the screen). Seen on
    // Qt 6.4.2, Debian 12, and Qt 6.8.2, Debian 13: without this resize,
    // `QT_QPA_PLATFORM=offscreen build/tests/game/tst_window clientAreaKeepsItsSize` finds the
    // maximised form 796x796, not 777x563.
    if (event->type() == QEvent::Resize && minimumSize() == maximumSize()
        && size() != minimumSize())
        resize(minimumSize());
    // The program's show() sends Show before the window is mapped; a spontaneous one is the
    // desktop restoring a minimised window, which activates nothing.
    if (event->type() == QEvent::Show && !event->spontaneous())
        return BecomeActiveForm(event);
    if (event->type() == QEvent::WindowActivate) {
        // A window manager frames the window only once it is shown: at the first activation,
        // before the player can have moved it, place it again with its frame. Later ones
        // leave it where the player put it.
        if (!activatedOnce) {
            activatedOnce = true;
            if (frameGeometry().size() != geometry().size())
                PlaceOnDesktop(*this);
        }
        return BecomeActiveForm(event);
    }
    return QWidget::event(event);
}

bool TForm::BecomeActiveForm(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (activeForm != this) {
        activeForm = this;
        RaiseEvent(this, "OnActivate");
    }
    return handled;
}

void CheckEventBindings(const TForm* form)
{
    QList<const QObject*> objects { form };
    for (const QObject* child : form->findChildren<QObject*>())
        objects.append(child);
    QSet<int> bound;
    for (const QObject* object : objects) {
        for (const QByteArray& name : object->dynamicPropertyNames()) {
            if (!name.startsWith("On"))
                continue;
            const QString handler = object->property(name.constData()).toString();
            const int index = HandlerIndex(form, handler);
            if (index < 0)
                throw EBindingError(
                    QStringLiteral("%1.%2 names no handler: %3")
                        .arg(object->objectName(), QString::fromLatin1(name), handler)
                        .toStdString());
            bound.insert(index);
        }
    }

    const QMetaObject* meta = form->metaObject();
    for (int index = TForm::staticMetaObject.methodCount(); index < meta->methodCount(); ++index) {
        const QMetaMethod method = meta->method(index);
        const bool handler = method.methodType() == QMetaMethod::Slot
            && method.parameterTypes() == QList<QByteArray> { "TObject*" };
        if (handler && !bound.contains(index))
            throw EBindingError(
                QStringLiteral("%1::%2 is bound to no event")
                    .arg(QString::fromLatin1(meta->className()), QString::fromLatin1(method.name()))
                    .toStdString());
    }
}

} // namespace components
