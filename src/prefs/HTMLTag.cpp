/*
 * Reads, edits and writes a tree of markup tags. ParseDocument splits the input at each "<" … ">"
 * pair, parses the first tag into this object through ParseStream and turns each later opening tag
 * into a child. AddTag runs ParseTagList, which folds a child and the tags up to its matching
 * closing tag into one nested tag. Names live in mAttribute and escaped values in mAttValue, index
 * for index; a plain-text node keeps its text as the only entry of mAttValue. GetStream writes the
 * tree back as text, and WriteDocument saves it, Base64-encoded when UseBase64Encoding is set.
 */
#include "prefs/HTMLTag.h"

#include <algorithm>
#include <array>

#include "platform/files/ErrorLog.h"
#include "platform/files/ReplacementFile.h"
#include "platform/files/UserCancel.h"
#include "platform/formats/Base64.h"
#include "platform/values/RuntimeException.h"
#include "platform/values/Text.h"

namespace prefs {

namespace {

constexpr size_t npos = std::string::npos;

// Finds markup characters forward through one tag text. The attribute reader asks for each
// character from positions that never go back, so remembering each last answer keeps a long
// damaged tag linear instead of quadratic.
class ForwardFinder {
public:
    explicit ForwardFinder(std::string_view text) : mText(text) {}

    // A cached answer from an earlier start still holds when the new start is not before it and
    // the match found then (or its absence) lies at or after the new start; otherwise the search
    // runs again. If '"' searched from 13 found 16, a later search from 14 reuses 16, while one
    // from 22 searches anew.
    size_t Find(char c, size_t from) {
        Answer& answer = mAnswers[static_cast<unsigned char>(c) & 0x7F];
        const bool stillRight =
            answer.known && from >= answer.from && (answer.found == npos || answer.found >= from);
        if (!stillRight) {
            answer = {true, from, mText.find(c, from)};
        }
        return answer.found;
    }

private:
    struct Answer {
        bool known = false;
        size_t from = 0;
        size_t found = npos;
    };
    std::string_view mText;
    std::array<Answer, 128> mAnswers{};
};

// These are the characters that would break a quoted value or the tag itself, with the escapes
// stored in their place; decodeValue applies the same table backwards.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kEscapes{{
    {"\r", "%13"},
    {"\"", "%34"},
    {"<", "%60"},
    {">", "%62"},
}};

bool SameTrimmed(std::string_view a, std::string_view trimmedB) {
    return platform::Text::Same(platform::Text::Trim(a), trimmedB);
}

}  // namespace

HTMLTag::HTMLTag() = default;

HTMLTag::HTMLTag(const std::string& text) {
    ParseDocument(text);
}

bool HTMLTag::StoreParsedTagExternally(const std::shared_ptr<HTMLTag>& /*tag*/) {
    return false;
}

// Attributes

void HTMLTag::ChangeAttribute(const std::string& oldName, const std::string& newName,
                              const std::string& value) {
    std::string oldTrimmed = platform::Text::Trim(oldName);
    std::string newTrimmed = platform::Text::Trim(newName);
    // Either name stands in for the other when it is blank, so ChangeAttribute("", "size", v) sets
    // size; if both are blank, nothing changes.
    if (newTrimmed.empty()) {
        newTrimmed = oldTrimmed;
    }
    if (oldTrimmed.empty()) {
        oldTrimmed = newTrimmed;
    }
    if (oldTrimmed.empty()) {
        return;
    }
    const std::string escaped = encodeValue(value);
    bool matched = false;
    // Names are matched after trimming and case-sensitively. Every matching entry is renamed and
    // given the value, not just the first; with no match, the attribute is appended.
    for (size_t i = 0; i < mAttribute.size(); ++i) {
        if (SameTrimmed(mAttribute[i], oldTrimmed)) {
            mAttribute[i] = newTrimmed;
            mAttValue[i] = escaped;
            matched = true;
        }
    }
    if (!matched) {
        mAttribute.push_back(newTrimmed);
        mAttValue.push_back(escaped);
    }
}

void HTMLTag::AddAttribute(const std::string& name, const std::string& value) {
    ChangeAttribute(name, name, value);
}

void HTMLTag::SetValue(const std::string& name, const std::string& value) {
    ChangeAttribute(name, name, value);
}

std::string HTMLTag::GetValue(const std::string& name, const std::string& fallback) const {
    const std::string wanted = platform::Text::Trim(name);
    for (size_t i = 0; i < mAttribute.size(); ++i) {
        if (SameTrimmed(mAttribute[i], wanted)) {
            // Only the first matching entry is read, and its value comes back unescaped: a stored
            // "a%34b" returns a"b.
            return decodeValue(mAttValue[i]);
        }
    }
    return fallback;
}

void HTMLTag::RemoveAttribute(const std::string& name) {
    const std::string wanted = platform::Text::Trim(name);
    for (size_t i = 0; i < mAttribute.size(); ++i) {
        // Removes the first match only; both vectors are erased at the same index so they stay
        // aligned.
        if (SameTrimmed(mAttribute[i], wanted)) {
            mAttribute.erase(mAttribute.begin() + static_cast<std::ptrdiff_t>(i));
            mAttValue.erase(mAttValue.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

bool HTMLTag::AttributeFound(const std::string& name) const {
    // Unlike the methods above, neither side is trimmed here, so " size" is not found for a stored
    // "size".
    return std::any_of(mAttribute.begin(), mAttribute.end(), [&](const std::string& attribute) {
        return platform::Text::Same(attribute, name);
    });
}

int HTMLTag::AttributeCount() const {
    return static_cast<int>(mAttribute.size());
}

std::string HTMLTag::GetAttribute(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= mAttribute.size()) {
        return {};
    }
    return mAttribute[static_cast<size_t>(index)];
}

void HTMLTag::SetTagName(const std::string& name) {
    // A blank name becomes "META"; any other name is kept as given, untrimmed.
    mTagName = platform::Text::Trim(name).empty() ? std::string("META") : name;
}

// Children

void HTMLTag::AddTag(std::shared_ptr<HTMLTag> tag) {
    if (!tag) {
        throw platform::NilObjectException("AddTag was given no tag");
    }
    mTagArray.push_back(std::move(tag));
    ParseTagList();
}

void HTMLTag::AddTag(const std::string& text) {
    mTagArray.push_back(std::make_shared<HTMLTag>(text));
    ParseTagList();
}

int HTMLTag::TagCount(const std::string& name) const {
    if (name.empty()) {
        return static_cast<int>(mTagArray.size());
    }
    return static_cast<int>(std::count_if(
        mTagArray.begin(), mTagArray.end(),
        [&](const auto& child) { return platform::Text::Same(child->GetTagName(), name); }));
}

std::shared_ptr<HTMLTag> HTMLTag::TagList(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= mTagArray.size()) {
        return nullptr;
    }
    return mTagArray[static_cast<size_t>(index)];
}

HTMLTag::TagVector HTMLTag::TagList(const std::string& name) const {
    TagVector found;
    for (const auto& child : mTagArray) {
        if (name.empty() || platform::Text::Same(child->GetTagName(), name)) {
            found.push_back(child);
        }
    }
    return found;
}

void HTMLTag::ParseTagList() {
    TagVector done;
    // Tags are taken from the front one by one into done. If the user cancels, the tags not yet
    // taken stay ahead of the finished ones when done is appended at the end.
    while (!mTagArray.empty() && !platform::UserCancel::Requested()) {
        const std::shared_ptr<HTMLTag> first = mTagArray.front();
        const std::string name = first->GetTagName();
        size_t closing = 0;
        // Only the next tag with the same name counts. If it is a closing tag, the run between is
        // folded; if it is another opening tag, the first tag stays flat. b, i, /b gives one b
        // holding i; b, b, /b leaves the first b flat and folds the second.
        for (size_t i = 1; i < mTagArray.size(); ++i) {
            if (platform::Text::Same(mTagArray[i]->GetTagName(), name)) {
                closing = mTagArray[i]->isClose() ? i : 0;
                break;
            }
        }
        if (closing == 0) {
            done.push_back(first);
            mTagArray.erase(mTagArray.begin());
            continue;
        }
        // The fold is a fresh tag parsed from the first tag's text, so the first object leaves the
        // list. Each tag between becomes its child through AddTag, which folds them in turn.
        auto folded = std::make_shared<HTMLTag>(first->GetStream());
        done.push_back(folded);
        const TagVector between(mTagArray.begin() + 1,
                                mTagArray.begin() + static_cast<std::ptrdiff_t>(closing));
        mTagArray.erase(mTagArray.begin(),
                        mTagArray.begin() + static_cast<std::ptrdiff_t>(closing) + 1);
        for (const auto& child : between) {
            folded->AddTag(child);
        }
    }
    mTagArray.insert(mTagArray.end(), done.begin(), done.end());
}

std::shared_ptr<HTMLTag> HTMLTag::getCopy() const {
    auto copy = std::make_shared<HTMLTag>();
    copy->SetTagName(mTagName);
    // Attribute values go through GetValue and SetValue, so they are decoded and then encoded
    // again; children are copied recursively.
    copy->Text = Text;
    for (const std::string& name : mAttribute) {
        copy->SetValue(name, GetValue(name, ""));
    }
    for (const auto& child : mTagArray) {
        copy->AddTag(child->getCopy());
    }
    return copy;
}

// Text form

std::string HTMLTag::GetStream() const {
    if (mPlainData) {
        return mAttValue.empty() ? std::string() : mAttValue.front();
    }
    std::string text = "<" + mTagName;
    for (size_t i = 0; i < mAttribute.size(); ++i) {
        const std::string& value = mAttValue[i];
        text += ' ';
        text += mAttribute[i];
        // A nameless attribute, as a comment stores, writes its value bare after the blank.
        if (mAttribute[i].empty()) {
            text += value;
        } else {
            // Values set through ChangeAttribute never hold a double quote, since encodeValue
            // escapes it. A value read raw by ReadAttributes may hold one, and is then wrapped in
            // apostrophes.
            const char quote = value.find('"') == npos ? '"' : '\'';
            text += '=';
            text += quote;
            text += value;
            text += quote;
        }
    }
    text += '>';
    for (const auto& child : mTagArray) {
        // Children flagged MarkAsDeleted are left out of the text but stay in the tree.
        if (!child->MarkAsDeleted) {
            text += child->GetStream();
        }
    }
    text += Text;
    // A tag with no children and no text writes no closing tag, so "<br>" reads back as it was
    // written.
    if (!mTagArray.empty() || !Text.empty()) {
        text += "</" + mTagName + ">";
    }
    return text;
}

void HTMLTag::ParseDocument(const std::string& text) {
    const std::string input = UseBase64Encoding ? platform::Base64::Decode(text) : text;
    bool first = true;
    for (size_t scan = 0;;) {
        const size_t open = input.find('<', scan);
        if (open == npos) {
            break;
        }
        const size_t close = input.find('>', open);
        if (close == npos) {
            break;
        }
        const std::string tagText =
            platform::Text::Trim(std::string_view(input).substr(open, close - open + 1));
        // The next search starts at this ">", and any text between one ">" and the next "<" is
        // discarded.
        scan = close;
        // The first tag describes this object itself; only the tags after it become children.
        if (first) {
            ParseStream(tagText);
            first = false;
            continue;
        }
        auto child = std::make_shared<HTMLTag>(tagText);
        // Closing tags are dropped here, and a tag that StoreParsedTagExternally takes is not
        // kept; this class's version takes none.
        if (!child->isClose() && !StoreParsedTagExternally(child)) {
            mTagArray.push_back(std::move(child));
        }
    }
    FinishParseDocument();
}

void HTMLTag::ParseDocument(const platform::FolderItem& file) {
    std::unique_ptr<platform::BinaryStream> stream =
        file.Exists() ? file.OpenAsBinaryFile(false) : file.CreateBinaryFile("text");
    if (!stream) {
        throw platform::NilObjectException("cannot read " + file.NativePath());
    }
    const std::string bytes = stream->Read(stream->Length());
    // A file this created is empty and nothing reads it now: only the log hears of a failure.
    if (!stream->Close()) {
        platform::ErrorLog::Report("The file " + file.NativePath() + " could not be closed.");
    }
    ParseDocument(bytes);
}

bool HTMLTag::WriteDocument(const platform::FolderItem& file) const {
    auto replacement = platform::ReplacementFile::Begin(file);
    if (!replacement) {
        return false;
    }
    const std::string text =
        UseBase64Encoding ? platform::Base64::Encode(GetStream(), 76) : GetStream();
    // The write and the commit must both succeed, and Commit is skipped when the write fails.
    return replacement->Stream().Write(text) && replacement->Commit();
}

void HTMLTag::AddStream(const std::string& text) {
    ParseStream(text);
}

void HTMLTag::SetStream(const std::string& text) {
    mAttribute.clear();
    mAttValue.clear();
    mTagArray.clear();
    mPlainData = false;
    mTagName.clear();
    debugString = text;
    ParseStream(text);
}

std::string HTMLTag::encodeValue(std::string_view value) {
    std::string text(value);
    for (const auto& [character, escape] : kEscapes) {
        text = platform::Text::ReplaceAll(text, character, escape);
    }
    return text;
}

std::string HTMLTag::decodeValue(std::string_view value) {
    std::string text(value);
    for (const auto& [character, escape] : kEscapes) {
        text = platform::Text::ReplaceAll(text, escape, character);
    }
    return text;
}

// Reading one tag text

void HTMLTag::ParseStream(const std::string& text) {
    // Text that does not start with "<" becomes a plain-text node: its text is the sole entry of
    // mAttValue, with no name and no children.
    if (text.empty() || text.front() != '<') {
        mAttribute.clear();
        mAttValue.assign(1, text);
        mTagArray.clear();
        mPlainData = true;
        mTagName.clear();
        return;
    }
    // The name runs to the first blank, else to the first ">", else (a text that only
    // AddStream or SetStream can hand over) to the end.
    const size_t blank = text.find(' ');
    const size_t close = text.find('>');
    size_t nameLength = npos;
    if (blank != npos) {
        nameLength = blank;
    } else if (close != npos) {
        // close - 1 is the name's length because the name starts after "<": in "<br>" the ">" sits
        // at 3, giving the two characters "br".
        nameLength = close - 1;
    }
    mTagName = platform::Text::Trim(std::string_view(text).substr(1, nameLength));
    if (!mTagName.empty() && mTagName.front() == '/') {
        // A leading "/" marks a closing tag and is removed, so "</b>" gets the name b and matches
        // its opening tag in ParseTagList.
        mCloseTag = true;
        mTagName.erase(0, 1);
    }
    if (platform::Text::Same(mTagName, "!--")) {
        ReadComment(text);
        return;
    }
    ReadAttributes(text);
    FinishParse();
}

void HTMLTag::ReadComment(const std::string& text) {
    const size_t blank = text.find(' ');
    const size_t start = blank == npos ? text.size() : blank + 1;
    const size_t end = text.back() == '>' ? text.size() - 1 : text.size();
    std::string comment;
    for (size_t i = start; i < end; ++i) {
        // Runs of blanks are squeezed to one: "<!-- a   b -->" stores "a b --".
        if (text[i] != ' ' || comment.empty() || comment.back() != ' ') {
            comment += text[i];
        }
    }
    // The comment is kept as one nameless attribute, which GetStream writes bare after the tag
    // name.
    mAttribute.assign(1, std::string());
    mAttValue.assign(1, comment);
    mTagArray.clear();
}

void HTMLTag::ReadAttributes(const std::string& text) {
    ForwardFinder finder(text);
    // Each pass reads at most one attribute and needs its own "=", so one pass per "=" plus one
    // bounds the loop.
    const auto passes = static_cast<size_t>(std::count(text.begin(), text.end(), '=')) + 1;
    size_t scan = 0;
    for (size_t pass = 0; pass < passes; ++pass) {
        // Traced on <font color="red" size=3>. The first pass finds the blank at 5 and "=" at 11,
        // then takes red between the quotes at 12 and 16. The second finds "=" at 22, sees no
        // quote after it and takes 3 up to ">" at 24. The third finds no blank and stops.
        const size_t blank = finder.Find(' ', scan);
        if (blank == npos) {
            break;
        }
        const size_t equals = finder.Find('=', blank + 1);
        if (equals == npos) {
            break;
        }
        // "=" right after the blank leaves the attribute without a name.
        std::string name =
            platform::Text::Trim(std::string_view(text).substr(blank + 1, equals - blank - 1));

        // The value is quoted by whichever quote comes first after "=", unless a blank comes
        // before it; either way it ends at ">" when its delimiter does not come before one.
        char delimiter = '"';
        size_t open = finder.Find('"', equals);
        const size_t apostrophe = finder.Find('\'', equals);
        if (open == npos || (apostrophe != npos && apostrophe < open)) {
            open = apostrophe;
            delimiter = '\'';
        }
        const size_t blankAfter = finder.Find(' ', equals);
        // A blank before the opening quote means the value is unquoted, as in size=3 name="x"; the
        // value then runs from just after "=" to the next blank.
        if (open == npos || (blankAfter != npos && blankAfter < open)) {
            delimiter = ' ';
            open = equals;
        }
        const size_t firstDelimiter = finder.Find(delimiter, equals);
        const size_t end = finder.Find('>', equals);
        if (firstDelimiter == npos || end == npos || firstDelimiter >= end) {
            delimiter = '>';
            open = equals;
        }
        const size_t closing = finder.Find(delimiter, open + 1);
        if (closing == npos) {
            // A value with no end keeps the attributes read so far and drops the rest.
            break;
        }
        mAttribute.push_back(std::move(name));
        mAttValue.push_back(text.substr(open + 1, closing - open - 1));
        // The next pass searches for its blank from the closing delimiter, so a blank inside a
        // quoted value is never taken for a separator.
        scan = closing;
    }
}

}  // namespace prefs
