#pragma once

#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace platform {

class Application;

// The Qt side of the application: menu shortcuts for every window, and the desktop's
// activation of the whole application.
class ApplicationQt : public QObject {
public:
    explicit ApplicationQt(Application& owner);
    ~ApplicationQt() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Shortcut(QObject* watched, QKeyEvent& event);

    Application& mOwner;
    // The key press whose shortcut was looked up last, so its propagation to the receiver's
    // ancestors is not taken for a new press. The desktop may make each press at the address of
    // the one before (Ctrl, then Q), so the key and time tell them apart.
    const QEvent* mLastPress = nullptr;
    int mLastKey = 0;
    quint64 mLastTimestamp = 0;
    QPointer<QWidget> mLastReceiver;
};

}  // namespace platform
