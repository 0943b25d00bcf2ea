/*
 * Backs TabPanel with a QTabWidget whose pages are empty placeholders. The program's controls on a
 * page are tracked separately as weak pointers, and they reapply their state whenever the front
 * tab changes. The panel takes keyboard focus itself instead of its tab bar, and a custom tab bar
 * draws the focus frame on the current tab while the panel has focus. Clicks reach ShowValue
 * through currentChanged after MouseDown has had the chance to refuse them. Wheel and
 * tab-switching keys are swallowed or passed on, and program changes block the widget's signals so
 * that ShowValue is not re-entered.
 */
#include "platform/desktop/TabPanel.h"

#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>

#include "platform/desktop/ControlQt.h"
#include "platform/runtime/EventBoundary.h"
#include "platform/values/RuntimeException.h"

namespace platform {

namespace {

// The tab bar of a panel that holds the keyboard itself: while the panel has the focus, the
// current tab shows it as the tab of a tab bar with the focus does.
class PanelTabBar : public QTabBar {
protected:
    // Paints the normal tabs first, then overlays the focus frame only while the parent panel has
    // focus and some tab is current.
    void paintEvent(QPaintEvent* event) override {
        QTabBar::paintEvent(event);
        const QWidget* panel = parentWidget();
        if (panel == nullptr || !panel->hasFocus() || currentIndex() < 0) {
            return;
        }
        QStylePainter painter(this);
        QStyleOptionFocusRect frame;
        // Takes whether the focus came from the keyboard from the window, as every control does.
        frame.initFrom(this);
        frame.state |= QStyle::State_HasFocus;
        // The frame sits one pixel inside the style's default frame width, so it lies within the
        // tab's outline.
        const int inset = 1 + style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
        frame.rect = tabRect(currentIndex()).adjusted(inset, inset, -inset, -inset);
        frame.backgroundColor = palette().color(QPalette::Window);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
    }
};

}  // namespace

// The Qt side: a tab widget with empty pages, whose keys, wheel and refused presses never
// change the tab.
class TabPanelQt : public ControlWidget<QTabWidget> {
public:
    TabPanelQt() {
        // QTabWidget takes ownership of the tab bar it is given.
        setTabBar(new PanelTabBar());
        // The tab bar would change tabs by arrow keys; the panel takes the keys itself.
        setFocusProxy(nullptr);
        setFocusPolicy(Qt::TabFocus);
        tabBar()->setFocusPolicy(Qt::NoFocus);
        // The filter lets the panel see wheel and press events before the tab bar acts on them.
        tabBar()->installEventFilter(this);
        // Reached by clicks that got through the filter, since program changes block this signal.
        // Nothing happens while no owner is attached.
        QObject::connect(this, &QTabWidget::currentChanged, [this](int index) {
            if (auto* panel = static_cast<TabPanel*>(Owner())) {
                EventBoundary::Run([&] { panel->ShowValue(index); });
            }
        });
    }

    static TabPanelQt* Of(const TabPanel& panel) {
        return static_cast<TabPanelQt*>(ControlQt::WidgetOf(panel));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the tab bar is filtered, and everything else passes through untouched.
        if (watched != tabBar()) {
            return false;
        }
        switch (event->type()) {
            case QEvent::Wheel:
                // Swallows the wheel so that scrolling over the bar never switches tabs.
                return true;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                // True when MouseDown refuses the press, so the tab bar never sees it and keeps
                // its tab.
                return Refused(*static_cast<QMouseEvent*>(event));
            default:
                return false;
        }
    }

    void focusInEvent(QFocusEvent* event) override {
        ControlWidget<QTabWidget>::focusInEvent(event);
        // Repaints the bar so that PanelTabBar adds or drops the focus frame.
        tabBar()->update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        ControlWidget<QTabWidget>::focusOutEvent(event);
        tabBar()->update();
    }

    void keyPressEvent(QKeyEvent* event) override {
        const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
        const int key = event->key();
        // QTabWidget would switch tabs on Ctrl+Tab, Ctrl+Shift+Tab (Backtab) and
        // Ctrl+PageUp/PageDown. Ignoring these keys hands them on to the parent instead.
        if (ctrl && (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_PageUp ||
                     key == Qt::Key_PageDown)) {
            event->ignore();
            return;
        }
        ControlWidget<QTabWidget>::keyPressEvent(event);
    }

    // Ignored rather than handled, so the wheel goes to the parent.
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }

private:
    bool Refused(const QMouseEvent& event) {
        auto* panel = static_cast<TabPanel*>(Owner());
        // Without an owner the press goes through to the tab bar.
        if (panel == nullptr) {
            return false;
        }
        ControlQt::NoteInput(event, event.button() == Qt::RightButton);
        // MouseDown takes the panel's coordinates, so the bar-relative point is mapped into the
        // panel.
        const QPoint point = tabBar()->mapTo(this, event.position().toPoint());
        // false is given as the fallback answer, so the press goes through to the bar.
        return EventBoundary::Answer<bool>(
            [&] { return panel->Event_MouseDown(point.x(), point.y()); }, false);
    }
};

TabPanel::TabPanel() {
    ControlQt::Install(*this, new TabPanelQt());
}

TabPanel::~TabPanel() = default;

// Signals are blocked while the tab is added, so currentChanged does not reach ShowValue. The
// first tab makes mValue 0 and updates page controls without raising Change.
void TabPanel::AppendTab(const std::string& caption) {
    mCaptions.push_back(caption);
    TabPanelQt* widget = TabPanelQt::Of(*this);
    const QSignalBlocker blocker(widget);
    widget->addTab(new QWidget(), QString::fromStdString(caption));
    if (mValue < 0) {
        mValue = 0;
        widget->setCurrentIndex(0);
        StateChanged();
    }
}

const std::string& TabPanel::Caption(int index) const {
    if (index < 0 || index >= TabCount()) {
        // Indexes below 0 or at or past TabCount throw, with the offending index in the message.
        throw OutOfBoundsException("Tab index " + std::to_string(index));
    }
    return mCaptions[static_cast<size_t>(index)];
}

void TabPanel::Caption(int index, const std::string& caption) {
    // Called only for its bounds check, before anything is changed.
    Caption(index);
    mCaptions[static_cast<size_t>(index)] = caption;
    TabPanelQt::Of(*this)->setTabText(index, QString::fromStdString(caption));
}

void TabPanel::Value(int index) {
    if (index < 0 || index >= TabCount()) {
        throw OutOfBoundsException("Tab index " + std::to_string(index));
    }
    // Choosing the tab already in front returns without raising Change.
    ShowValue(index);
}

// Shared by code and clicks. mValue is set first, the widget is moved with its signals blocked,
// then page controls are shown or hidden, and only then is Change raised, so handlers see the
// controls already in their new state.
void TabPanel::ShowValue(int index) {
    if (index == mValue) {
        return;
    }
    mValue = index;
    {
        TabPanelQt* widget = TabPanelQt::Of(*this);
        // The blocker's scope ends before StateChanged and Event_Change, so anything they do to
        // the widget raises signals again.
        const QSignalBlocker blocker(widget);
        widget->setCurrentIndex(index);
    }
    StateChanged();
    Event_Change();
}

void TabPanel::StateChanged() {
    // Drops controls that no longer exist before locking the remaining ones.
    std::erase_if(mPageControls, [](const std::weak_ptr<Control>& page) { return page.expired(); });
    for (const auto& weak : mPageControls) {
        weak.lock()->ApplyState();
    }
}

void TabPanel::AddPageControl(const std::shared_ptr<Control>& control) {
    mPageControls.push_back(control);
    if (QWidget* widget = ControlQt::WidgetOf(*control)) {
        // raise puts the control's widget on top of its siblings' stacking order. Controls with no
        // widget are still tracked.
        widget->raise();
    }
}

}  // namespace platform
