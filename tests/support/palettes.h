// Desktop palettes that the colour tests put the window under: qt6ct's "darker" scheme and a
// black high-contrast one, as their colour files give them.
#pragma once

#include <QColor>
#include <QPalette>

namespace testing {

inline QPalette DarkerPalette()
{
    QPalette dark(QColor(0x42, 0x42, 0x45), QColor(0x22, 0x20, 0x20));
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        dark.setColor(group, QPalette::WindowText, Qt::white);
        dark.setColor(group, QPalette::Text, Qt::white);
        dark.setColor(group, QPalette::ButtonText, Qt::white);
        dark.setColor(group, QPalette::Base, QColor(0x3d, 0x3d, 0x3d));
        dark.setColor(group, QPalette::Highlight, QColor(0x12, 0x60, 0x8a));
        dark.setColor(group, QPalette::HighlightedText, QColor(0xf9, 0xf9, 0xf9));
    }
    return dark;
}

inline QPalette HighContrastPalette()
{
    QPalette black(Qt::black, Qt::black);
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        for (const QPalette::ColorRole role :
             { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
            black.setColor(group, role, Qt::white);
        black.setColor(group, QPalette::Base, Qt::black);
        black.setColor(group, QPalette::Highlight, QColor(0x1a, 0xeb, 0xff));
        black.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    return black;
}

} // namespace testing
