#pragma once

#include <memory>
#include <string>

#include "platform/values/Color.h"
#include "platform/values/Date.h"
#include "prefs/HTMLTag.h"

namespace prefs {

// One record of the preferences file: a tag named "RPReferenceData0100" with the attributes
// key, type ("String", "Number" or "Date"; none for the other kinds) and value, such as
// <RPReferenceData0100 key="defaultTextFontSize" type="Number" value="14">. Attributes keep the
// order in which they were first set. Getters read whatever value holds, whatever type says,
// and never fail on a malformed value.
class RPreferenceData : public HTMLTag {
public:
    RPreferenceData();
    // A record read from its text form; it takes the tag name and attributes the text carries.
    explicit RPreferenceData(const std::string& text);

    std::string GetKey() const;
    // Leaves the changed flag alone.
    void SetKey(const std::string& key);
    std::string GetType() const;
    void SetType(const std::string& type);

    std::string GetString() const;
    void SetString(const std::string& value);
    // Written as a whole number.
    double GetNumber() const;
    void SetNumber(double value);
    // Written as the date's total seconds, a whole number.
    platform::Date GetDate() const;
    void SetDate(const platform::Date& value);
    // "true" and "1" are true; every other value is false. Leaves type alone.
    bool GetBoolean() const;
    void SetBoolean(bool value);
    // Three characters whose code points are red, green and blue; alpha is not kept and reads
    // back opaque. An empty value is black; missing characters read as 0. Leaves type alone.
    platform::Color GetColor() const;
    void SetColor(platform::Color value);
    // The text form of another record. Leaves type alone.
    std::shared_ptr<RPreferenceData> GetObject() const;
    void SetObject(const RPreferenceData& value);

    // Set by every value setter and SetType; the store clears it once the record is read from
    // or written to the file.
    bool isChanged() const { return mChanged; }
    void SetChanged(bool changed) { mChanged = changed; }

protected:
    // Raised after the record's attributes were read from text.
    virtual void Parse() {}

private:
    void FinishParse() override;
    void SetValueText(const std::string& text);

    bool mChanged = false;
};

}  // namespace prefs
