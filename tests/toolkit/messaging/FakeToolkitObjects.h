#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/desktop/Application.h"
#include "platform/values/Object.h"
#include "toolkit/messaging/PL2HostedView.h"
#include "toolkit/messaging/PL2MenuItemContext.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/PL2Object.h"
#include "toolkit/messaging/PL2Responder.h"
#include "toolkit/messaging/PL2ViewHost.h"
#include "toolkit/messaging/PL2WindowList.h"

// Stand-ins for the objects of the layers above messaging, built only as far as the messaging
// layer asks them: which names they answer, where their responder chain goes, which host shows
// them, which view has the focus. Each logs what reaches it.
namespace messaging_fakes {

// A toolkit object that answers the names in Answers (performMethod gives "<Name>.<method>")
// and logs every message and call it receives.
class FakeObject : public platform::Object, public toolkit::PL2Object {
public:
    explicit FakeObject(std::string name = "") : Name(std::move(name)) {}

    std::string Name;
    std::set<std::string> Answers;
    // "category 'code' from <sender name>" per message; "call method(n params)" per call.
    std::vector<std::string> Log;
    // What a message's reply and result become when it arrives; result 0 leaves both alone.
    platform::Variant Reply;
    int64_t Result = 0;

    platform::Variant performMethod(const std::string& name,
                                    const platform::VariantArray& params) override;
    bool respondsToMethod(const std::string& name) const override;
    void PL2Object_Action(const std::shared_ptr<toolkit::PL2Object>& sender,
                          const std::shared_ptr<toolkit::PL2Message>& message) override;
};

// A FakeObject on a responder chain; its next responder is held weakly.
class FakeResponder : public FakeObject, public toolkit::PL2Responder {
public:
    using FakeObject::FakeObject;

    std::shared_ptr<toolkit::PL2Responder> nextResponder() const override { return mNext.lock(); }
    void nextResponder(const std::shared_ptr<toolkit::PL2Responder>& next) override {
        mNext = next;
    }

private:
    std::weak_ptr<toolkit::PL2Responder> mNext;
};

// A view shown in a host (held weakly), or in none.
class FakeView : public FakeResponder, public toolkit::PL2HostedView {
public:
    using FakeResponder::FakeResponder;

    std::weak_ptr<toolkit::PL2ViewHost> Host;
    bool Visible = true;

    std::shared_ptr<toolkit::PL2ViewHost> viewHost(bool root) const override;
};

// What a host answers, for FakeSurface and FakeHostingView alike.
class FakeHosting : public toolkit::PL2ViewHost {
public:
    std::weak_ptr<toolkit::PL2HostedView> Focus;
    // The views it shows, searched by name depth first.
    std::vector<std::shared_ptr<toolkit::PL2HostedView>> Views;

    std::shared_ptr<toolkit::PL2HostedView> focusedView() const override { return Focus.lock(); }
    std::shared_ptr<toolkit::PL2HostedView> viewNamed(const std::string& name, bool deep,
                                                      bool visibleOnly) const override;
};

// A window's root surface: a host that is shown in nothing, so its own root.
class FakeSurface : public FakeResponder, public FakeHosting {
public:
    using FakeResponder::FakeResponder;

    std::shared_ptr<toolkit::PL2ViewHost> rootHost() const override;
};

// A view that hosts views of its own.
class FakeHostingView : public FakeView, public FakeHosting {
public:
    using FakeView::FakeView;

    std::shared_ptr<toolkit::PL2ViewHost> rootHost() const override;
};

// A menu item: an object, no responder, from which searches start at the front window.
class FakeMenuItem : public FakeObject, public toolkit::PL2MenuItemContext {
public:
    using FakeObject::FakeObject;
};

// An application whose windows, front to back, show the toolkit the objects in Windows.
class FakeApplication : public platform::Application,
                        public platform::Object,
                        public toolkit::PL2Object,
                        public toolkit::PL2WindowList {
public:
    std::vector<std::shared_ptr<platform::Object>> Windows;

    int64_t toolkitWindowCount() const override { return static_cast<int64_t>(Windows.size()); }
    std::shared_ptr<platform::Object> toolkitWindow(int64_t index) const override {
        return Windows.at(static_cast<size_t>(index));
    }
};

// Shows view in host: the view's host link and the host's list.
void Show(const std::shared_ptr<FakeView>& view, const std::shared_ptr<FakeHosting>& host);

}  // namespace messaging_fakes
