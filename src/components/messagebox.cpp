// Modal message boxes: ShowMessage for the player, the error box for a failed handler.
#include "messagebox.h"

#include "ansistring.h"
#include "application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace components {

namespace {

    MessageBoxObserver& Observer()
    {
        static MessageBoxObserver observer;
        return observer;
    }

    QString LineBreaksOf(std::string_view text)
    {
        QString result = FromAnsi(text);
        result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        return result;
    }

    void ShowBox(QMessageBox::Icon icon, const std::string& text)
    {
        QPointer<QWidget> focusBefore = QApplication::focusWidget();
        QMessageBox box(icon, FromAnsi(Application.Title()), LineBreaksOf(text), QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        box.setEscapeButton(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
        box.adjustSize();
        CentreOnScreen(box);
        if (Observer()) {
            QPointer<QMessageBox> shown(&box);
            QTimer::singleShot(0, &box, [shown] {
                if (shown && Observer())
                    Observer()(*shown);
            });
        }
        box.exec();
        if (focusBefore) {
            // Without a window manager X11 gives no window the activation back when the box
            // closes, and the keyboard would reach nothing.
            focusBefore->activateWindow();
            focusBefore->setFocus(Qt::OtherFocusReason);
        }
    }

} // namespace

void ShowMessage(const std::string& text)
{
    ShowBox(QMessageBox::NoIcon, text);
}

void ShowErrorBox(const std::string& text)
{
    ShowBox(QMessageBox::Critical, text);
}

void SetMessageBoxObserver(MessageBoxObserver observer)
{
    Observer() = std::move(observer);
}

} // namespace components
