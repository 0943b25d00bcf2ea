#pragma once

#include <exception>
#include <memory>

#include "platform/desktop/Application.h"
#include "platform/files/FolderItem.h"
#include "platform/values/Object.h"
#include "toolkit/messaging/PL2Object.h"
#include "toolkit/messaging/PL2Responder.h"

namespace toolkit {

// The toolkit's application class. It passes each of the desktop's application events on to its
// subclass as the event of the same name (OnOpen for Open, and so on), and runs the toolkit
// set-up before every Open, NewDocument and OpenDocument. It answers no method by name and ends
// every responder chain. When it closes, the toolkit's process-wide state goes with it.
class PL2Application : public platform::Application,
                       public platform::Object,
                       public PL2Object,
                       public PL2Responder {
public:
    // Always nullptr.
    std::shared_ptr<PL2Responder> nextResponder() const override { return nullptr; }
    // Raises TypeMismatchException: the application cannot be given a next responder.
    void nextResponder(const std::shared_ptr<PL2Responder>& responder) override;

    // The toolkit set-up: fills the class registry with the default classes. Runs in full at
    // every call.
    virtual void standardPlinthSetup();

protected:
    PL2Application() = default;

    // The events offered to the subclass.
    virtual void OnActivate() {}
    // True keeps the application running.
    virtual bool OnCancelClose() { return false; }
    virtual void OnClose() {}
    virtual void OnDeactivate() {}
    virtual void OnEnableMenuItems() {}
    virtual void OnNewDocument() {}
    virtual void OnOpen() {}
    virtual void OnOpenDocument(const platform::FolderItem& /*file*/) {}
    // True when the subclass dealt with the error.
    virtual bool OnUnhandledException(const std::exception& /*error*/) { return false; }

private:
    void Event_Open() final;
    void Event_NewDocument() final;
    void Event_OpenDocument(const platform::FolderItem& file) final;
    void Event_Activate() final { OnActivate(); }
    void Event_Deactivate() final { OnDeactivate(); }
    bool Event_CancelClose() final { return OnCancelClose(); }
    void Event_Close() final;
    void Event_EnableMenuItems() final { OnEnableMenuItems(); }
    bool Event_UnhandledException(const std::exception& error) final {
        return OnUnhandledException(error);
    }
};

}  // namespace toolkit
