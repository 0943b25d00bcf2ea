/*
 * Opens addresses through QDesktopServices unless an opener has been installed; Current returns
 * the installed opener when there is one, else one static desktop opener.
 */
#include "platform/desktop/UrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

namespace {

class DesktopUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url) override {
        // An address that strict parsing rejects is never passed on.
        const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
        return address.isValid() && QDesktopServices::openUrl(address);
    }
};

UrlOpener* gInstalled = nullptr;

}  // namespace

UrlOpener& UrlOpener::Current() {
    static DesktopUrlOpener desktop;
    return gInstalled != nullptr ? *gInstalled : desktop;
}

void UrlOpener::Install(UrlOpener* opener) {
    gInstalled = opener;
}

}  // namespace platform
