/*
 * Wraps the application's style so that a toolbar extension arrow asked for without a style option
 * is made only when it is first painted or measured. In every other case the request goes straight
 * to the base style. LateIconEngine holds a maker and calls it once, on first use, then keeps the
 * icon. The maker holds guarded pointers to the style and widget, so it still works after either
 * one is gone.
 */
#include "platform/desktop/DesktopStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QStyleFactory>
#include <QWidget>
#include <functional>
#include <optional>

namespace platform {

namespace {

// An icon made by make when it is first drawn or measured.
class LateIconEngine : public QIconEngine {
public:
    // make runs at most once per engine, on the first call that needs the icon.
    explicit LateIconEngine(std::function<QIcon()> make) : mMake(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // The lazily made icon paints itself centred in rect.
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // The icon's own pixmap call, given the scale, stands in for a scaled pixmap.
        return Icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    // Not made yet, the icon is taken to be there.
    bool isNull() override { return mIcon && mIcon->isNull(); }
    // A clone copies the maker and any icon already made, so an unmade clone makes its own on
    // first use.
    QIconEngine* clone() const override { return new LateIconEngine(*this); }

private:
    // Makes the icon on the first call and returns the cached one afterwards, even if it is null.
    const QIcon& Icon() {
        if (!mIcon) {
            mIcon = mMake();
        }
        return *mIcon;
    }

    std::function<QIcon()> mMake;
    std::optional<QIcon> mIcon;
};

}  // namespace

DesktopStyle::DesktopStyle(QStyle* base) : QProxyStyle(base) {}

void DesktopStyle::Install() {
    // A fresh style is made by the current style's name because the proxy takes ownership of its
    // base; the running style cannot be handed over.
    if (QStyle* base = QStyleFactory::create(QApplication::style()->name())) {
        QApplication::setStyle(new DesktopStyle(base));
    }
}

QIcon DesktopStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
    const bool overflowArrow =
        icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton;
    // Any other icon, or an arrow asked for with an option, goes to the base style at once.
    if (!overflowArrow || option != nullptr) {
        return QProxyStyle::standardIcon(icon, option, widget);
    }
    // Guarded pointers turn null if the style or the widget is destroyed before the icon is drawn.
    // A lost style then yields an empty icon, and a lost widget passes nullptr.
    const QPointer<const QStyle> style = baseStyle();
    const QPointer<const QWidget> owner = widget;
    return QIcon(new LateIconEngine([style, owner, icon] {
        return style ? style->standardIcon(icon, nullptr, owner) : QIcon();
    }));
}

}  // namespace platform
