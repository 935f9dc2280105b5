// Opening a web page with whatever the desktop uses for web addresses.
#include "webpage.h"

#include <QDesktopServices>
#include <QUrl>

namespace components {

bool OpenWebPage(const std::string& address)
{
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    if (!url.isValid()
        || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace components
