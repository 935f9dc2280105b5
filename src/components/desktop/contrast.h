// Readable colours: a form's controls keep their text legible whatever the desktop's palette.
#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace components {

// Text reads at this contrast ratio or more against what is behind it; a selection stands out
// from the background around it at SelectionContrast or more.
inline constexpr double TextContrast = 4.5;
inline constexpr double SelectionContrast = 3.0;

// The contrast ratio of two opaque colours as WCAG 2 defines it, from 1 to 21.
double ContrastRatio(const QColor& first, const QColor& second);

// The colour itself where it reads at ratio against background; otherwise the one nearest to
// it, mixed with as little white or black as does. Black or white where none does.
QColor ReadableAgainst(const QColor& colour, const QColor& background, double ratio);

// The palette of a control whose layout fixed the colours set in given (QPalette::isBrushSet),
// the rest coming from palette (given resolved against the desktop's), in its active and
// inactive colours. A selection colour that does not stand out from the control's background
// at SelectionContrast is moved in lightness until it does. A text colour that does not read
// against its background at TextContrast (the desktop's own selection text: at
// SelectionContrast) is replaced: on a background that the layout or that move fixed, by black
// or white; otherwise by the nearest colour that reads. A pair that the layout fixed whole is
// the layout's own.
QPalette ReadablePalette(const QPalette& given, QPalette palette);

// Applies ReadablePalette to each control of the window's layout (the window itself keeps the
// desktop's palette), the palette that the
// layout gave each control kept from the first call. Called again when the desktop's palette
// or style changes.
void KeepControlsReadable(QWidget& window);

} // namespace components
