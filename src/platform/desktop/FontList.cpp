#include "platform/desktop/FontList.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include "platform/desktop/FontsQt.h"

namespace platform {

namespace {

class SystemFontList final : public FontList {
public:
    std::vector<std::string> Families() override {
        // A family that several foundries make is listed once per foundry as "Name [foundry]";
        // people choose a family by its name, so each name is offered once.
        static const QRegularExpression foundry(QStringLiteral(R"(\s*\[[^\]]*\]$)"));
        std::vector<std::string> families;
        QSet<QString> seen;
        for (QString family : QFontDatabase::families()) {
            family.remove(foundry);
            if (!family.isEmpty() && !seen.contains(family)) {
                seen.insert(family);
                families.push_back(family.toStdString());
            }
        }
        return families;
    }
};

FontList* gInstalled = nullptr;

}  // namespace

std::string FontList::SystemFamily() {
    return QGuiApplication::font().family().toStdString();
}

double FontList::SystemSize() {
    return FontsQt::SystemSize();
}

FontList& FontList::Current() {
    static SystemFontList system;
    return gInstalled != nullptr ? *gInstalled : system;
}

void FontList::Install(FontList* list) {
    gInstalled = list;
}

}  // namespace platform
