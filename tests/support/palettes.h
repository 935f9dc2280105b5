// Desktop palettes that the colour tests put the window under: qt6ct's "darker" scheme and a
// black high-contrast one, as their colour files give them.
#pragma once

#include "components/desktop/platformdefaults.h"

#include <QColor>
#include <QPalette>

namespace testing {

// The program shows the same palette itself under a dark desktop style.
inline QPalette DarkerPalette()
{
    return components::DarkPalette();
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
