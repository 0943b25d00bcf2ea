/*
 * Gives the event helpers their behaviour. MessageSink records each message and its sender, then
 * defers to FakeObject. PropertyObject answers the 'hasp' and 'getp' property queries from its
 * Properties dictionary. OpenWindowHosting makes and shows a desktop window around a toolkit
 * surface, and ParamTexts turns a message's parameters into key=value lines that tests can
 * compare.
 */
#include "EventFakes.h"

#include "platform/values/FourCharCode.h"

namespace event_fakes {

void MessageSink::PL2Object_Action(const std::shared_ptr<toolkit::PL2Object>& sender,
                                   const std::shared_ptr<toolkit::PL2Message>& message) {
    // Recorded before the base call, so the message is already listed even if the base handling
    // throws.
    Messages.push_back(message);
    Senders.push_back(sender);
    FakeObject::PL2Object_Action(sender, message);
}

void PropertyObject::PL2Object_Action(const std::shared_ptr<toolkit::PL2Object>& sender,
                                      const std::shared_ptr<toolkit::PL2Message>& message) {
    // The base handling runs first for every message. A message of another category then leaves
    // here without a reply or a changed result.
    FakeObject::PL2Object_Action(sender, message);
    if (message->category != "pl2o_property") {
        return;
    }
    if (message->selector == platform::FourCharCode("hasp")) {
        bool all = true;
        // Only the parameter keys are tested. The reply is true only when every key is present, so
        // an empty parameter list answers true.
        for (const auto& [key, value] : *message->params) {
            all = all && Properties->HasKey(key);
        }
        message->reply = all;
    } else if (message->selector == platform::FourCharCode("getp")) {
        const auto values = platform::Dictionary::Make();
        for (const auto& [key, value] : *message->params) {
            // A missing key is looked up with a default-made Variant, so it still appears in the
            // reply, under its own key.
            values->Value(key, Properties->Lookup(key, {}));
        }
        message->reply = values;
    } else {
        // Any other selector leaves result as the base handling left it.
        return;
    }
    message->result = toolkit::PL2MessageResult::Handled;
}

namespace {

class HostWindow : public platform::Window {};

}  // namespace

std::shared_ptr<platform::Window> OpenWindowHosting(
    const std::shared_ptr<platform::Object>& surface) {
    auto window = platform::Window::Make<HostWindow>();
    // The surface is attached before Show, so it is in place when the window appears. Show also
    // brings the window to the front, which the window-order tests depend on.
    window->ToolkitSurface(surface);
    window->Show();
    return window;
}

namespace {

// A four-character code as 'valu', nil as nil, anything else as its text.
std::string Text(const platform::Variant& value) {
    if (value.IsNil()) {
        return "nil";
    }
    // Integers above 0xFFFFFF are treated as four-character codes: the four bytes are printed most
    // significant first, between quotes, as 'valu' in the handler tests. Smaller integers and
    // other values fall through to ToText.
    if (value.Holds<int64_t>() && value.IntegerValue() > 0xFFFFFF) {
        const auto code = static_cast<uint32_t>(value.IntegerValue());
        return {'\'',
                static_cast<char>(code >> 24),
                static_cast<char>(code >> 16),
                static_cast<char>(code >> 8),
                static_cast<char>(code),
                '\''};
    }
    return value.ToText();
}

}  // namespace

std::vector<std::string> ParamTexts(const toolkit::PL2Message& message) {
    std::vector<std::string> texts;
    // Gives one line per entry, in the dictionary's own iteration order.
    for (const auto& [key, value] : *message.params) {
        texts.push_back(Text(key) + "=" + Text(value));
    }
    return texts;
}

}  // namespace event_fakes
