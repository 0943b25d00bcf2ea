/*
 * Keeps a control's geometry, state, font and focus settings in fields and pushes each change to
 * its Qt widget through the Apply methods, which do nothing before a widget is installed.
 * Visibility and enablement combine the control's own flags with those of the tab panel it is
 * placed on.
 */
#include "platform/desktop/Control.h"

#include <QCursor>
#include <QToolTip>

#include "platform/desktop/ControlQt.h"
#include "platform/desktop/FontsQt.h"
#include "platform/desktop/TabPanel.h"

namespace platform {

Control::~Control() = default;

void Control::Left(int left) {
    Bounds(left, mTop, mWidth, mHeight);
}
void Control::Top(int top) {
    Bounds(mLeft, top, mWidth, mHeight);
}
void Control::Width(int width) {
    Bounds(mLeft, mTop, width, mHeight);
}
void Control::Height(int height) {
    Bounds(mLeft, mTop, mWidth, height);
}

void Control::Bounds(int left, int top, int width, int height) {
    mLeft = left;
    mTop = top;
    mWidth = width;
    mHeight = height;
    ApplyGeometry();
}

void Control::Enabled(bool enabled) {
    mEnabled = enabled;
    ApplyState();
}

void Control::Visible(bool visible) {
    mVisible = visible;
    ApplyState();
}

void Control::HelpTag(const std::string& text) {
    mHelpTag = text;
    if (QWidget* widget = ControlQt::WidgetOf(*this)) {
        const QString tip = QString::fromStdString(text);
        widget->setToolTip(tip);
        // An open tooltip would otherwise keep the old text; showing it again at the cursor puts
        // the new text up at once.
        if (widget->underMouse() && QToolTip::isVisible()) {
            QToolTip::showText(QCursor::pos(), tip, widget);
        }
    }
}

void Control::TextFont(const std::string& name) {
    mTextFont = name;
    ApplyFont();
}

void Control::TextSize(double size) {
    mTextSize = size;
    ApplyFont();
}

void Control::Bold(bool bold) {
    mBold = bold;
    ApplyFont();
}

void Control::Italic(bool italic) {
    mItalic = italic;
    ApplyFont();
}

void Control::Underline(bool underline) {
    mUnderline = underline;
    ApplyFont();
}

void Control::AcceptFocus(bool accept) {
    mAcceptFocus = accept;
    ApplyState();
}

void Control::FocusOnPress(bool take) {
    mFocusOnPress = take;
    ApplyState();
}

void Control::SetFocus() {
    if (QWidget* widget = ControlQt::WidgetOf(*this)) {
        widget->setFocus(Qt::OtherFocusReason);
    }
}

bool Control::HasFocus() const {
    const QWidget* widget = ControlQt::WidgetOf(*this);
    return widget != nullptr && widget->hasFocus();
}

void Control::Invalidate() {
    if (QWidget* widget = ControlQt::WidgetOf(*this)) {
        widget->update();
    }
}

void Control::Refresh() {
    if (QWidget* widget = ControlQt::WidgetOf(*this)) {
        widget->repaint();
    }
}

void Control::PlaceOn(const std::shared_ptr<TabPanel>& panel, int page) {
    mPanel = panel;
    mPanelPage = page;
    // A null panel detaches the control from any page. Because the reference is weak, once the
    // panel is gone only the control's own flags count.
    if (panel) {
        panel->AddPageControl(shared_from_this());
    }
    ApplyState();
}

bool Control::KeyPressed(const std::string& /*key*/) {
    return false;
}

void Control::ApplyGeometry() {
    if (QWidget* widget = ControlQt::WidgetOf(*this)) {
        // Negative sizes reach the widget as zero, while the fields keep the values given.
        widget->setGeometry(mLeft, mTop, std::max(mWidth, 0), std::max(mHeight, 0));
    }
}

void Control::ApplyState() {
    QWidget* widget = ControlQt::WidgetOf(*this);
    if (widget == nullptr) {
        return;
    }
    widget->setEnabled(EffectivelyEnabled());
    // Shown before it is placed on a window, a widget would become a window of its own for a
    // moment, which costs the desktop a native window per control at start-up.
    widget->setVisible(widget->parentWidget() != nullptr && EffectivelyVisible());
    // Without AcceptFocus the widget takes no focus at all; with it, the widget gets the policy it
    // had when installed.
    Qt::FocusPolicy policy = mAcceptFocus ? mQt->FocusPolicy() : Qt::NoFocus;
    if (!mFocusOnPress) {
        // Masking keeps only Tab focus: StrongFocus becomes TabFocus and ClickFocus becomes
        // NoFocus, so a press no longer moves the focus.
        policy = static_cast<Qt::FocusPolicy>(policy & Qt::TabFocus);
    }
    widget->setFocusPolicy(policy);
    StateChanged();
}

void Control::ApplyFont() {
    if (QWidget* widget = ControlQt::WidgetOf(*this)) {
        // A widget told its font again, even the one it has, lays itself out again; a pop-up
        // menu also makes its list then.
        const QFont font = FontsQt::Resolve(mTextFont, mTextSize, mBold, mItalic, mUnderline);
        if (widget->font() != font) {
            widget->setFont(font);
        }
    }
}

bool Control::EffectivelyVisible() const {
    const auto panel = mPanel.lock();
    if (!panel) {
        return mVisible;
    }
    // Example: a control on page 2 shows only while its own flag is set, the panel's Value is 2
    // and the panel itself shows, so an enclosing panel hides it too.
    return mVisible && panel->Value() == mPanelPage && panel->EffectivelyVisible();
}

bool Control::EffectivelyEnabled() const {
    const auto panel = mPanel.lock();
    // The page does not matter here: a control on a page behind stays enabled, though hidden.
    return mEnabled && (!panel || panel->EffectivelyEnabled());
}

}  // namespace platform
