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
    // none keeps them once the game has moved on. It sits in a status bar of its own, where a
    // program tells what happened: Orca 43 says a notification's role before its words
    // ("notification AFT picked.") but for one in a status bar.
    class TSpokenWords final : public QWidget {
    public:
        explicit TSpokenWords(QWidget& holder)
            : QWidget(&holder)
        {
            Unseen(*this);
            // Shown only with words, not with its bar.
            hide();
        }

        static void Unseen(QWidget& widget)
        {
            widget.setAttribute(Qt::WA_TransparentForMouseEvents);
            widget.setFocusPolicy(Qt::NoFocus);
            widget.setGeometry(0, 0, 1, 1);
        }
    };

    class TSpokenWordsBar final : public QWidget {
    public:
        explicit TSpokenWordsBar(QWidget& window)
            : QWidget(&window)
            , words(new TSpokenWords(*this))
        {
            TSpokenWords::Unseen(*this);
            show();
        }

        TSpokenWords* const words;
    };

    QAccessibleInterface* SpokenWordsAccessibility(const QString& /*className*/, QObject* object)
    {
        if (auto* words = dynamic_cast<TSpokenWords*>(object))
            return new QAccessibleWidget(words, QAccessible::Notification);
        if (auto* bar = dynamic_cast<TSpokenWordsBar*>(object))
            return new QAccessibleWidget(bar, QAccessible::StatusBar);
        return nullptr;
    }

    QPointer<TSpokenWordsBar>& Shown()
    {
        static QPointer<TSpokenWordsBar> shown;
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
            Shown() = new TSpokenWordsBar(*window);
        }
        TSpokenWords& said = *Shown()->words;
        said.hide();
        said.setAccessibleName(words);
        said.show();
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
