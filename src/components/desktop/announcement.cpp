// Telling a screen reader what a step of play did, in the program's own words.
#include "announcement.h"

#include "components/ansistring.h"
#include "components/stringgrid.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <utility>

namespace components {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
namespace {

    // Holds words in the description of the control that had the focus when they were said,
    // and gives it back its own description when the focus leaves it or new words come.
    class TSpokenWords final : public QObject {
    public:
        void Hold(QWidget& control, const QString& words)
        {
            Release();
            holder = &control;
            own = control.accessibleDescription();
            control.setAccessibleDescription(own.isEmpty() ? words : words + u' ' + own);
            control.installEventFilter(this);
        }

        void Release()
        {
            if (!holder)
                return;
            holder->removeEventFilter(this);
            holder->setAccessibleDescription(own);
            holder = nullptr;
        }

    protected:
        bool eventFilter(QObject* /*watched*/, QEvent* event) override
        {
            if (event->type() == QEvent::FocusOut)
                Release();
            return false;
        }

    private:
        QPointer<QWidget> holder;
        QString own;
    };

} // namespace
#endif

namespace {
    AnnouncementObserver& Observer()
    {
        static AnnouncementObserver observer;
        return observer;
    }
}

void SetAnnouncementObserver(AnnouncementObserver observer)
{
    Observer() = std::move(observer);
}

void Announce(const std::string& text)
{
    if (!text.empty() && Observer())
        Observer()(text);
    QWidget* focus = QApplication::focusWidget();
    if (text.empty() || !focus || !QAccessible::isActive())
        return;
    const QString words = FromAnsi(text);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt 6.8's bridge sends it as AT-SPI's announcement, which Orca 48 speaks as it comes.
    QAccessibleAnnouncementEvent said(focus, words);
    QAccessible::updateAccessibility(&said);
#else
    static TSpokenWords held;
    held.Release();
    if (auto* grid = qobject_cast<TStringGrid*>(focus)) {
        grid->SayWithCurrentCell(words);
        return;
    }
    held.Hold(*focus, words);
    // A screen reader presents a focused object only when it is another than the one it
    // presented last: the control's accessible object is made anew.
    if (QAccessibleInterface* own = QAccessible::queryAccessibleInterface(focus))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(own));
    QAccessibleEvent focused(focus, QAccessible::Focus);
    QAccessible::updateAccessibility(&focused);
#endif
}

} // namespace components
