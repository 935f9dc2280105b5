// Telling a screen reader what a step of play did, in the program's own words.
#include "announcement.h"

#include "components/ansistring.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <utility>

namespace components {

namespace {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // The words' one home: an object of the window, a notification, that a screen reader
    // speaks as it is shown, named by them. No control's name or description holds them, so
    // none keeps them once the game has moved on.
    class TSpokenWords final : public QWidget {
    public:
        explicit TSpokenWords(QWidget& window)
            : QWidget(&window)
        {
            setAttribute(Qt::WA_TransparentForMouseEvents);
            setFocusPolicy(Qt::NoFocus);
            setGeometry(0, 0, 1, 1);
        }
    };

    QAccessibleInterface* SpokenWordsAccessibility(const QString& /*className*/, QObject* object)
    {
        if (auto* words = dynamic_cast<TSpokenWords*>(object))
            return new QAccessibleWidget(words, QAccessible::Notification);
        return nullptr;
    }

    QPointer<TSpokenWords>& Shown()
    {
        static QPointer<TSpokenWords> shown;
        return shown;
    }

    void Show(QWidget& focus, const QString& words)
    {
        static const bool installed = [] {
            QAccessible::installFactory(SpokenWordsAccessibility);
            return true;
        }();
        Q_UNUSED(installed);
        QWidget* window = focus.window();
        if (!Shown() || Shown()->parentWidget() != window) {
            delete Shown();
            Shown() = new TSpokenWords(*window);
        }
        Shown()->hide();
        Shown()->setAccessibleName(words);
        Shown()->show();
    }
#endif

    AnnouncementObserver& Observer()
    {
        static AnnouncementObserver observer;
        return observer;
    }

    void SayWith(QWidget& focus, const QString& words)
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // Qt 6.8's bridge sends it as AT-SPI's announcement, which Orca 48 speaks as it comes.
        QAccessibleAnnouncementEvent said(&focus, words);
        QAccessible::updateAccessibility(&said);
#else
        Show(focus, words);
#endif
    }

    // Words waiting for a control of the program to take the focus.
    struct TPending {
        QString words;
        QMetaObject::Connection watch;
    };

    TPending& Pending()
    {
        static TPending pending;
        return pending;
    }

    void DropPending()
    {
        QObject::disconnect(Pending().watch);
        Pending().words.clear();
    }

    void SayOnFocus(const QString& words)
    {
        Pending().words = words;
        Pending().watch = QObject::connect(
            qApp, &QApplication::focusChanged, qApp, [](QWidget* /*old*/, QWidget* now) {
                if (!now)
                    return;
                QObject::disconnect(Pending().watch);
                // After the focus event that Qt sends for the control itself, which would
                // otherwise present the control again over the words.
                QMetaObject::invokeMethod(
                    qApp,
                    [words = std::exchange(Pending().words, {})] {
                        if (QWidget* focus = QApplication::focusWidget())
                            SayWith(*focus, words);
                    },
                    Qt::QueuedConnection);
            });
    }

} // namespace

void SetAnnouncementObserver(AnnouncementObserver observer)
{
    Observer() = std::move(observer);
}

void Announce(const std::string& text)
{
    if (!text.empty() && Observer())
        Observer()(text);
    DropPending();
    if (text.empty() || !QAccessible::isActive())
        return;
    const QString words = FromAnsi(text);
    if (QWidget* focus = QApplication::focusWidget())
        SayWith(*focus, words);
    else
        SayOnFocus(words);
}

} // namespace components
