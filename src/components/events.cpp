// Raising a component's event: the handler named in the layout, run with errors caught.
#include "events.h"

#include "application.h"
#include "messagebox.h"

#include <QKeyEvent>
#include <QVariant>
#include <exception>

namespace components {

namespace {

    // The holder's QObject is the one it was found as, whose moc-generated dispatch runs its
    // handlers.
    struct Owner {
        QObject* object = nullptr;
        THandlerHolder* holder = nullptr;
    };

    Owner OwnerOf(QObject* object)
    {
        for (; object; object = object->parent()) {
            if (auto* holder = dynamic_cast<THandlerHolder*>(object))
                return { object, holder };
        }
        return {};
    }

} // namespace

int HandlerIndex(const QObject* holder, const QString& handlerName)
{
    const QByteArray signature = (handlerName + QStringLiteral("(TObject*)")).toLatin1();
    return holder->metaObject()->indexOfSlot(signature.constData());
}

void RaiseEvent(TObject* sender, const char* eventName)
{
    const QString handlerName = sender->property(eventName).toString();
    const Owner owner = OwnerOf(sender);
    if (handlerName.isEmpty() || !owner.object)
        return;
    const int index = HandlerIndex(owner.object, handlerName);
    if (index < 0)
        return;

    void* arguments[] = { nullptr, &sender };
    // Input that the handler holds back with ProcessMessages comes once the run is over.
    const TApplication::HandlerRun run;
    try {
        // Straight into the form's moc-generated dispatch, so that an error thrown by the
        // handler unwinds through our own frames only, never through Qt's.
        owner.object->qt_metacall(QMetaObject::InvokeMetaMethod, index, arguments);
    } catch (const std::exception& error) {
        ShowErrorBox(error.what());
    } catch (...) {
        ShowErrorBox("Unknown error");
    }
    owner.holder->HandlerRan(sender);
}

TChooseKey ChooseKey(TChooser control, const QKeyEvent& event)
{
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    const bool space = event.key() == Qt::Key_Space;
    const Qt::KeyboardModifiers held
        = event.modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    switch (control) {
    case TChooser::Button:
        if (enter && held == Qt::NoModifier)
            return TChooseKey::AtPress;
        return space || event.key() == Qt::Key_Select ? TChooseKey::AtRelease : TChooseKey::None;
    case TChooser::Grid:
        return (enter && held == Qt::NoModifier) || (space && event.modifiers() == Qt::NoModifier)
            ? TChooseKey::AtPress
            : TChooseKey::None;
    case TChooser::Memo:
        return enter && held == Qt::ControlModifier ? TChooseKey::AtPress : TChooseKey::None;
    }
    return TChooseKey::None;
}

} // namespace components
