#pragma once

#include <QProxyStyle>

namespace platform {

// The application's style, except that the arrows of a menu bar's overflow button are read
// when first drawn. A menu bar makes that button, with its icon, as the bar is made; reading the
// icon's files would load every image plugin while the first window opens, yet the button shows
// only once the window is too narrow for its menus.
class DesktopStyle : public QProxyStyle {
public:
    // Over base, which it takes.
    explicit DesktopStyle(QStyle* base);

    // Installs a style like the application's own, with the arrows read late, as the
    // application's style; nothing when the application's style cannot be made again.
    static void Install();

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace platform
