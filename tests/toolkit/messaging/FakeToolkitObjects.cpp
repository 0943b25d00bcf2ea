/*
 * Test doubles for the messaging tests. FakeObject answers only the method names in Answers,
 * records each answered call and each action message in Log, and can write a reply into the
 * message. FakeView, FakeHosting, FakeSurface and FakeHostingView form a view tree in which a
 * view's Host link is weak and a host lists its Views. Show sets both links, and rootHost climbs
 * the Host links to the top of the tree.
 */
#include "FakeToolkitObjects.h"

#include "platform/values/Text.h"

namespace messaging_fakes {

namespace {

// Gives a fake's Name, "?" for any other object and "nil" for no object, for use in log lines.
std::string NameOf(const std::shared_ptr<toolkit::PL2Object>& object) {
    const auto fake = std::dynamic_pointer_cast<FakeObject>(object);
    return fake ? fake->Name : (object ? "?" : "nil");
}

// Splits the low 32 bits of the code into four characters, highest byte first.
std::string Characters(int64_t code) {
    const auto value = static_cast<uint32_t>(code);
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
            static_cast<char>(value >> 8), static_cast<char>(value)};
}

}  // namespace

platform::Variant FakeObject::performMethod(const std::string& name,
                                            const platform::VariantArray& params) {
    // Names not in Answers go to the base class, so only listed methods are logged and answered
    // here.
    if (!Answers.contains(name)) {
        return PL2Object::performMethod(name, params);
    }
    Log.push_back("call " + name + "(" + std::to_string(params.size()) + " params)");
    // The answer is the text "<Name>.<method>", which lets a test tell which fake answered.
    return Name + "." + name;
}

bool FakeObject::respondsToMethod(const std::string& name) const {
    return Answers.contains(name);
}

void FakeObject::PL2Object_Action(const std::shared_ptr<toolkit::PL2Object>& sender,
                                  const std::shared_ptr<toolkit::PL2Message>& message) {
    Log.push_back(message->category + " '" + Characters(message->selector) + "' from " +
                  NameOf(sender));
    // A Result of 0 leaves the message untouched, so a reply is written only together with a
    // non-zero result.
    if (Result != 0) {
        message->reply = Reply;
        message->result = Result;
    }
}

std::shared_ptr<toolkit::PL2ViewHost> FakeView::viewHost(bool root) const {
    const auto host = Host.lock();
    // An expired host gives nil whether or not the root is asked for.
    if (!root || !host) {
        return host;
    }
    return host->rootHost();
}

std::shared_ptr<toolkit::PL2HostedView> FakeHosting::viewNamed(const std::string& name, bool deep,
                                                               bool visibleOnly) const {
    for (const auto& view : Views) {
        const auto fake = std::dynamic_pointer_cast<FakeView>(view);
        // Only fake views can be skipped as hidden. A hidden fake that is also a host is skipped
        // along with everything inside it.
        if (visibleOnly && fake && !fake->Visible) {
            continue;
        }
        if (fake && platform::Text::Same(fake->Name, name)) {
            return view;
        }
        // Nested hosts are searched whatever deep says, since deep is only passed on. The first
        // match in Views order wins.
        if (const auto inner = std::dynamic_pointer_cast<toolkit::PL2ViewHost>(view)) {
            if (auto found = inner->viewNamed(name, deep, visibleOnly)) {
                return found;
            }
        }
    }
    return nullptr;
}

std::shared_ptr<toolkit::PL2ViewHost> FakeSurface::rootHost() const {
    // The surface is the top of its tree. shared_from_this needs the object to be owned by a
    // shared_ptr, and const_pointer_cast removes the const that the const method adds.
    return std::dynamic_pointer_cast<toolkit::PL2ViewHost>(
        std::const_pointer_cast<platform::Object>(shared_from_this()));
}

std::shared_ptr<toolkit::PL2ViewHost> FakeHostingView::rootHost() const {
    // A hosting view forwards to its host while that host is alive, and is its own root otherwise.
    if (const auto host = Host.lock()) {
        return host->rootHost();
    }
    return std::dynamic_pointer_cast<toolkit::PL2ViewHost>(
        std::const_pointer_cast<platform::Object>(shared_from_this()));
}

void Show(const std::shared_ptr<FakeView>& view, const std::shared_ptr<FakeHosting>& host) {
    // Calling Show twice for the same pair appends the view twice.
    view->Host = host;
    host->Views.push_back(view);
}

}  // namespace messaging_fakes
