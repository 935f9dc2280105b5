// The fonts that the layout is measured in, drawn with their own metrics on every desktop.
#include "layoutfonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace components {

namespace {

    const QString LayoutFamily = QStringLiteral("Arial");
    const QString StandIn = QStringLiteral("Liberation Sans");

    bool DrawsWithLayoutMetrics(const QString& family)
    {
        // Faces made to Arial's measures, glyph for glyph as wide.
        static const QStringList compatible = { LayoutFamily, StandIn, QStringLiteral("Arimo") };
        return compatible.contains(family, Qt::CaseInsensitive);
    }

} // namespace

void ProvideLayoutFonts()
{
    static const bool provided = [] {
        if (DrawsWithLayoutMetrics(QFontInfo(QFont(LayoutFamily)).family()))
            return false;
        // Before the faces are added, which empties Qt's cache of matched fonts.
        QFont::insertSubstitution(LayoutFamily, StandIn);
        for (const char* face :
             { ":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf" })
            QFontDatabase::addApplicationFont(QString::fromLatin1(face));
        return true;
    }();
    Q_UNUSED(provided);
}

} // namespace components
