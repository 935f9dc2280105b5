// Raising a component's event: the handler named in the layout, run with errors caught.
#include "events.h"

#include "application.h"
#include "form.h"
#include "messagebox.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QSet>
#include <QVariant>
#include <exception>

namespace components {

namespace {

    TForm* OwningForm(QObject* object)
    {
        for (; object; object = object->parent()) {
            if (auto* form = qobject_cast<TForm*>(object))
                return form;
        }
        return nullptr;
    }

    int HandlerIndex(const QObject* form, const QString& handlerName)
    {
        const QByteArray signature = (handlerName + QStringLiteral("(TObject*)")).toLatin1();
        return form->metaObject()->indexOfSlot(signature.constData());
    }

} // namespace

void RaiseEvent(TObject* sender, const char* eventName)
{
    const QString handlerName = sender->property(eventName).toString();
    TForm* form = OwningForm(sender);
    if (handlerName.isEmpty() || !form)
        return;
    const int index = HandlerIndex(form, handlerName);
    if (index < 0)
        return;

    void* arguments[] = { nullptr, &sender };
    // Input that the handler holds back with ProcessMessages comes once the run is over.
    const TApplication::HandlerRun run;
    try {
        // Straight into the form's moc-generated dispatch, so that an error thrown by the
        // handler unwinds through our own frames only, never through Qt's.
        form->qt_metacall(QMetaObject::InvokeMetaMethod, index, arguments);
    } catch (const std::exception& error) {
        ShowErrorBox(error.what());
    } catch (...) {
        ShowErrorBox("Unknown error");
    }
    form->HandlerRan(sender);
}

bool IsChooseKey(const QKeyEvent& event, Qt::KeyboardModifiers held)
{
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    return enter && (event.modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) == held;
}

void CheckEventBindings(const QObject* form)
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
