#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/values/Color.h"
#include "platform/values/Date.h"
#include "platform/values/Dictionary.h"
#include "platform/values/Object.h"
#include "platform/values/Variant.h"

namespace toolkit {

// An archive reader: for each key that the matching encodeWithCoder wrote, the value stored
// under it, by an operation of the same kind.
class PL2Decoder {
public:
    virtual ~PL2Decoder() = default;

    virtual bool decodeBoolean(const std::string& key) = 0;
    virtual std::vector<bool> decodeBooleanArray(const std::string& key) = 0;
    virtual platform::Color decodeColor(const std::string& key) = 0;
    virtual std::vector<platform::Color> decodeColorArray(const std::string& key) = 0;
    virtual int64_t decodeCurrency(const std::string& key) = 0;
    virtual std::vector<int64_t> decodeCurrencyArray(const std::string& key) = 0;
    virtual platform::Date decodeDate(const std::string& key) = 0;
    virtual std::vector<platform::Date> decodeDateArray(const std::string& key) = 0;
    virtual platform::Date decodeDateTime(const std::string& key) = 0;
    virtual std::vector<platform::Date> decodeDateTimeArray(const std::string& key) = 0;
    virtual platform::DictionaryRef decodeDictionary(const std::string& key) = 0;
    virtual std::vector<platform::DictionaryRef> decodeDictionaryArray(const std::string& key) = 0;
    virtual double decodeDouble(const std::string& key) = 0;
    virtual std::vector<double> decodeDoubleArray(const std::string& key) = 0;
    virtual int64_t decodeInteger(const std::string& key) = 0;
    virtual std::vector<int64_t> decodeIntegerArray(const std::string& key) = 0;
    // The object (or plain value) stored under key, or nil.
    virtual platform::Variant decodeObject(const std::string& key) = 0;
    // A variant holding the array of objects stored under key; current is the array the reading
    // object holds now.
    virtual platform::Variant decodeObjectArray(
        const std::string& key, const std::vector<std::shared_ptr<platform::Object>>& current) = 0;
    virtual float decodeSingle(const std::string& key) = 0;
    virtual std::vector<float> decodeSingleArray(const std::string& key) = 0;
    virtual std::string decodeString(const std::string& key) = 0;
    virtual std::vector<std::string> decodeStringArray(const std::string& key) = 0;
};

}  // namespace toolkit
