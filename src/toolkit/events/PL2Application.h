#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/Application.h"
#include "platform/files/FolderItem.h"
#include "platform/values/Object.h"
#include "toolkit/drawing/PL2ThemeHolder.h"
#include "toolkit/messaging/PL2Object.h"
#include "toolkit/messaging/PL2Responder.h"
#include "toolkit/messaging/PL2WindowList.h"

namespace toolkit {

class PL2Message;
class PL2Theme;

// The toolkit's application class. Each of the desktop's application events reaches the
// subclass as the event of the same name (OnOpen for Open, and so on), and the toolkit set-up
// runs before Open, NewDocument and OpenDocument; a subclass that replaces one of those handlers
// (Event_NewDocument, ...) replaces the set-up there too. Toolkit messages delivered to the
// application reach the subclass as HandleMessage. The application answers no method by name,
// ends every responder chain, holds the application's theme, and walks its windows front to
// back for the focus view and views by name (focusView, findViewByName). When it closes, the
// toolkit's process-wide state goes with it.
class PL2Application : public platform::Application,
                       public platform::Object,
                       public PL2Object,
                       public PL2Responder,
                       public PL2WindowList,
                       public PL2ThemeHolder {
public:
    // Always nullptr.
    std::shared_ptr<PL2Responder> nextResponder() const override { return nullptr; }
    // Raises TypeMismatchException: the application cannot be given a next responder.
    void nextResponder(const std::shared_ptr<PL2Responder>& responder) override;

    // The application's current theme, which views without a theme of their own and without a
    // host draw with; nullptr until the set-up (or a theme change) installed one.
    std::shared_ptr<PL2Theme> theme() const override { return mTheme; }
    void theme(std::shared_ptr<PL2Theme> value) override { mTheme = std::move(value); }

    // The open windows, front to back, as the root surfaces that host their views.
    int64_t toolkitWindowCount() const override;
    std::shared_ptr<platform::Object> toolkitWindow(int64_t index) const override;

    // Raises HandleMessage; the message itself is left as it came.
    void PL2Object_Action(const std::shared_ptr<PL2Object>& sender,
                          const std::shared_ptr<PL2Message>& message) override;

    // The toolkit set-up: files the archivable classes in the class registry and makes a new
    // PL2DefaultTheme current, which posts the theme change. Runs in full at every call.
    virtual void standardPlinthSetup();

    // Whether the running subclass implements the event called name ("Open", "HandleMessage",
    // ...), as it declares through implementedEvents.
    bool IsEventImplemented(const std::string& name) const;

    // The desktop's events, each passed on to the subclass.
    void Event_Open() override;
    void Event_NewDocument() override;
    void Event_OpenDocument(const platform::FolderItem& file) override;
    void Event_Activate() override { OnActivate(); }
    void Event_Deactivate() override { OnDeactivate(); }
    bool Event_CancelClose() override { return OnCancelClose(); }
    void Event_Close() override;
    void Event_EnableMenuItems() override { OnEnableMenuItems(); }
    bool Event_UnhandledException(const std::exception& error) override {
        return OnUnhandledException(error);
    }

protected:
    PL2Application() = default;

    // The events offered to the subclass.
    virtual void OnActivate() {}
    // True keeps the application running.
    virtual bool OnCancelClose() { return false; }
    virtual void OnClose() {}
    virtual void OnDeactivate() {}
    virtual void OnEnableMenuItems() {}
    virtual void OnHandleMessage(const std::shared_ptr<PL2Object>& /*sender*/,
                                 const std::shared_ptr<PL2Message>& /*message*/) {}
    virtual void OnNewDocument() {}
    virtual void OnOpen() {}
    virtual void OnOpenDocument(const platform::FolderItem& /*file*/) {}
    // True when the subclass dealt with the error.
    virtual bool OnUnhandledException(const std::exception& /*error*/) { return false; }

    // The names of the events above that the subclass implements: a subclass that implements
    // events names them here.
    virtual std::vector<std::string> implementedEvents() const { return {}; }

private:
    std::shared_ptr<PL2Theme> mTheme;
};

}  // namespace toolkit
