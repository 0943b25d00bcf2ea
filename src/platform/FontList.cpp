/*
 * Lists the font families the program sees: by default those Qt's font database reports, converted
 * to std::string, unless a list set through Install takes their place; Install(nullptr) restores
 * the default.
 */
#include "platform/FontList.h"

#include <QFontDatabase>
#include <QStringList>

namespace platform {

namespace {

class SystemFontList final : public FontList {
public:
    std::vector<std::string> Families() override {
        std::vector<std::string> families;
        for (const QString& family : QFontDatabase::families()) {
            families.push_back(family.toStdString());
        }
        return families;
    }
};

FontList* gInstalled = nullptr;

}  // namespace

FontList& FontList::Current() {
    static SystemFontList system;
    return gInstalled != nullptr ? *gInstalled : system;
}

void FontList::Install(FontList* list) {
    gInstalled = list;
}

}  // namespace platform
