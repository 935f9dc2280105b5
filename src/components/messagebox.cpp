// Modal message boxes: ShowMessage for the player, the error box for a failed handler.
#include "messagebox.h"

#include "ansistring.h"
#include "application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QSpacerItem>
#include <QStyle>
#include <QTimer>
#include <algorithm>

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

    // Wide enough for the window manager to show the caption whole beside the title bar's
    // icon and buttons, and no narrower than a desktop's own boxes of a few words.
    void WidenForCaption(QMessageBox& box)
    {
        const QStyle& style = *box.style();
        const int titleBar = style.pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
        const QFontMetrics titleFont(QApplication::font("QMdiSubWindowTitleBar"));
        const int width = std::max(titleFont.horizontalAdvance(box.windowTitle()) + 6 * titleBar,
                                   25 * box.fontMetrics().averageCharWidth());
        auto* grid = qobject_cast<QGridLayout*>(box.layout());
        if (!grid)
            return;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }

    void ShowBox(QMessageBox::Icon icon, const std::string& text)
    {
        QPointer<QWidget> focusBefore = QApplication::focusWidget();
        QMessageBox box(icon, FromAnsi(Application.Title()), LineBreaksOf(text), QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        box.setEscapeButton(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
        WidenForCaption(box);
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
