// The fonts that building and showing a memo and the window load: only those of their controls.
#include "components/memo.h"
#include "gamewindow.h"

#include <QFontInfo>
#include <QRawFont>
#include <QTest>
#include <dlfcn.h>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<std::string> openedFontFiles;

// The families of the font files opened since the last call.
std::set<QString> FamiliesOpened()
{
    const std::vector<std::string> files = std::move(openedFontFiles);
    openedFontFiles.clear();
    std::set<QString> families;
    for (const std::string& file : files)
        families.insert(QRawFont(QString::fromStdString(file), 12).familyName());
    openedFontFiles.clear(); // the look just made
    return families;
}

// The families that the widget and its children show their text in.
std::set<QString> FamiliesShown(const QWidget& widget)
{
    std::set<QString> families { QFontInfo(widget.font()).family() };
    for (const QWidget* child : widget.findChildren<QWidget*>())
        families.insert(QFontInfo(child->font()).family());
    return families;
}

// Fails naming each family opened that no control shows.
void CheckOnlyShownFamiliesOpened(const QWidget& widget)
{
    const std::set<QString> opened = FamiliesOpened();
    QVERIFY(!opened.empty());
    const std::set<QString> shown = FamiliesShown(widget);
    for (const QString& family : opened)
        QVERIFY2(shown.count(family),
                 qPrintable(family + QStringLiteral(" was opened, shown nowhere")));
}

} // namespace

// Qt loads every font from a file through FreeType's FT_New_Face. Exported from the test's
// executable, this definition comes first for Qt's calls: it notes the file and passes it on.
extern "C" int FT_New_Face(void* library, const char* path, long index, void** face)
{
    using Function = int (*)(void*, const char*, long, void**);
    static const auto next = reinterpret_cast<Function>(dlsym(RTLD_NEXT, "FT_New_Face"));
    openedFontFiles.emplace_back(path ? path : "");
    return next(library, path, index, face);
}

class TestLayoutFonts : public QObject {
    Q_OBJECT

private slots:
    // Each in a process of its own (see CMakeLists.txt): a font that one has loaded, the next
    // would not open again.
    void memoLoadsOnlyItsOwnFont()
    {
        QWidget parent;
        QFont serif(QStringLiteral("Liberation Serif"));
        serif.setPixelSize(13);
        parent.setFont(serif);
        parent.resize(200, 200);
        auto* memo = new components::TMemo(&parent);
        memo->setGeometry(0, 0, 200, 200);
        memo->setPlainText(QStringLiteral("Some text\nto lay out"));
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        static_cast<void>(parent.grab());
        CheckOnlyShownFamiliesOpened(parent);
    }

    void windowLoadsOnlyItsControlsFonts()
    {
        testing::GameWindow window;
        static_cast<void>(window.Form().grab());
        CheckOnlyShownFamiliesOpened(window.Form());
    }
};

QTEST_MAIN(TestLayoutFonts)
#include "tst_layoutfonts.moc"
