// Readable colours: a form's controls keep their text legible whatever the desktop's palette.
#include "contrast.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace components {

namespace {

    double Linear(int channel)
    {
        const double value = channel / 255.0;
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    }

    double Luminance(const QColor& colour)
    {
        const QColor rgb = colour.toRgb();
        return 0.2126 * Linear(rgb.red()) + 0.7152 * Linear(rgb.green())
            + 0.0722 * Linear(rgb.blue());
    }

    QColor Mixed(const QColor& colour, const QColor& with, int step)
    {
        const auto channel = [step](int from, int to) {
            return from + static_cast<int>(std::lround((to - from) * step / 255.0));
        };
        return QColor(channel(colour.red(), with.red()), channel(colour.green(), with.green()),
                      channel(colour.blue(), with.blue()));
    }

    QColor BlackOrWhite(const QColor& background)
    {
        return ContrastRatio(Qt::black, background) >= ContrastRatio(Qt::white, background)
            ? QColor(Qt::black)
            : QColor(Qt::white);
    }

    constexpr QPalette::ColorGroup ShownGroups[] = { QPalette::Active, QPalette::Inactive };

    struct TextOn {
        QPalette::ColorRole text;
        QPalette::ColorRole background;
    };
    constexpr TextOn TextRoles[] = {
        { QPalette::WindowText, QPalette::Window },
        { QPalette::Text, QPalette::Base },
        { QPalette::ButtonText, QPalette::Button },
        { QPalette::HighlightedText, QPalette::Highlight },
    };

    const char* const LayoutPaletteProperty = "LayoutPalette";
    const char* const ListenedProperty = "PaletteListened";

    // A new desktop palette is told to the application object; a window hears of it only
    // through the widgets in it, each at its own time.
    class PaletteListener final : public QObject {
    public:
        explicit PaletteListener(QWidget& listenedWindow)
            : QObject(&listenedWindow)
            , window(listenedWindow)
        {
        }

        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (watched == QCoreApplication::instance()
                && event->type() == QEvent::ApplicationPaletteChange)
                KeepControlsReadable(window);
            return QObject::eventFilter(watched, event);
        }

    private:
        QWidget& window;
    };

} // namespace

double ContrastRatio(const QColor& first, const QColor& second)
{
    const double a = Luminance(first);
    const double b = Luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor ReadableAgainst(const QColor& colour, const QColor& background, double ratio)
{
    const QColor rgb = colour.toRgb();
    if (ContrastRatio(rgb, background) >= ratio)
        return rgb;
    // Towards white on a dark background, towards black on a light one; where that side
    // cannot reach the ratio, the other may.
    const bool darkBackground = Luminance(background) < Luminance(rgb);
    for (const QColor& towards : { darkBackground ? QColor(Qt::white) : QColor(Qt::black),
                                   darkBackground ? QColor(Qt::black) : QColor(Qt::white) }) {
        for (int step = 1; step <= 255; ++step) {
            const QColor mixed = Mixed(rgb, towards, step);
            if (ContrastRatio(mixed, background) >= ratio)
                return mixed;
        }
    }
    return BlackOrWhite(background);
}

QPalette ReadablePalette(const QPalette& given, QPalette palette)
{
    for (const QPalette::ColorGroup group : ShownGroups) {
        bool highlightMoved = false;
        if (!given.isBrushSet(group, QPalette::Highlight)) {
            const QColor highlight = palette.color(group, QPalette::Highlight);
            const QColor base = palette.color(group, QPalette::Base);
            if (ContrastRatio(highlight, base) < SelectionContrast) {
                palette.setColor(group, QPalette::Highlight,
                                 ReadableAgainst(highlight, base, SelectionContrast));
                highlightMoved = true;
            }
        }
        for (const TextOn& pair : TextRoles) {
            const bool textFixed = given.isBrushSet(group, pair.text);
            const bool backgroundFixed = given.isBrushSet(group, pair.background)
                || (pair.background == QPalette::Highlight && highlightMoved);
            if (textFixed && backgroundFixed)
                continue;
            // The desktop's own selection colours are its choice, held to what shows a state.
            const double needed = pair.background == QPalette::Highlight && !backgroundFixed
                ? SelectionContrast
                : TextContrast;
            const QColor text = palette.color(group, pair.text);
            const QColor background = palette.color(group, pair.background);
            if (ContrastRatio(text, background) >= needed)
                continue;
            // Text on a background the layout fixed owes nothing to the desktop's text colour.
            palette.setColor(group, pair.text,
                             backgroundFixed ? BlackOrWhite(background)
                                             : ReadableAgainst(text, background, needed));
        }
    }
    return palette;
}

void KeepControlsReadable(QWidget& window)
{
    QList<QWidget*> controls;
    for (QWidget* child : window.findChildren<QWidget*>()) {
        // Only the layout's own controls: the parts that Qt builds inside them (viewports,
        // scroll bars, headers) take their colours from them.
        if (!child->objectName().isEmpty() && !child->objectName().startsWith(QLatin1String("qt_")))
            controls.append(child);
    }
    if (!window.property(ListenedProperty).toBool()) {
        window.setProperty(ListenedProperty, true);
        QCoreApplication::instance()->installEventFilter(new PaletteListener(window));
    }
    // Every palette is kept before any is changed: a control's palette also holds what its
    // parent's layout fixed, and must not take for the layout's what was changed here.
    for (QWidget* control : controls) {
        if (!control->property(LayoutPaletteProperty).isValid())
            control->setProperty(LayoutPaletteProperty, QVariant::fromValue(control->palette()));
    }
    for (QWidget* control : controls) {
        const QPalette given = control->property(LayoutPaletteProperty).value<QPalette>();
        const QPalette readable
            = ReadablePalette(given, given.resolve(QApplication::palette(control)));
        if (readable == control->palette())
            continue;
        // Every role is the control's own, not its parent's, which may have been changed here.
        QPalette own = readable;
        own.setResolveMask(~QPalette::ResolveMask(0));
        control->setPalette(own);
    }
}

} // namespace components
