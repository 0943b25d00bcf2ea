/*
 * Declares the abstract writer that every encodeWithCoder calls, with one pure virtual operation
 * per value kind and, for each kind but the object and nil ones, a scalar and an array form. The
 * operation chosen records the value's kind, and the reader must read that key back with the
 * PL2Decoder operation of the same kind. Object values carry a byReference flag that tells owned
 * values from back links.
 */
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

// An archive writer: one operation a kind of value, each taking the value first and its key
// last. Currency values are whole ten-thousandths.
class PL2Encoder {
public:
    // The destructor is virtual, so a concrete writer held through a PL2Encoder pointer or
    // reference is destroyed in full.
    virtual ~PL2Encoder() = default;

    virtual void encodeBoolean(bool value, const std::string& key) = 0;
    virtual void encodeBooleanArray(const std::vector<bool>& values, const std::string& key) = 0;
    virtual void encodeColor(platform::Color value, const std::string& key) = 0;
    virtual void encodeColorArray(const std::vector<platform::Color>& values,
                                  const std::string& key) = 0;
    // A currency amount is passed as a count of ten-thousandths, so 12.34 goes in as 123400.
    virtual void encodeCurrency(int64_t value, const std::string& key) = 0;
    virtual void encodeCurrencyArray(const std::vector<int64_t>& values,
                                     const std::string& key) = 0;
    // encodeDate and encodeDateTime take the same platform::Date type. Which one is called decides
    // whether decodeDate or decodeDateTime must read the key back.
    virtual void encodeDate(platform::Date value, const std::string& key) = 0;
    virtual void encodeDateArray(const std::vector<platform::Date>& values,
                                 const std::string& key) = 0;
    virtual void encodeDateTime(platform::Date value, const std::string& key) = 0;
    virtual void encodeDateTimeArray(const std::vector<platform::Date>& values,
                                     const std::string& key) = 0;
    virtual void encodeDictionary(const platform::DictionaryRef& value, const std::string& key) = 0;
    virtual void encodeDictionaryArray(const std::vector<platform::DictionaryRef>& values,
                                       const std::string& key) = 0;
    virtual void encodeDouble(double value, const std::string& key) = 0;
    virtual void encodeDoubleArray(const std::vector<double>& values, const std::string& key) = 0;
    // PL2Point writes its coordinates through this operation, and PL2Area's integer keys are
    // written the same way.
    virtual void encodeInteger(int64_t value, const std::string& key) = 0;
    virtual void encodeIntegerArray(const std::vector<int64_t>& values, const std::string& key) = 0;
    virtual void encodeNil(const std::string& key) = 0;
    virtual void encodeNilArray(int64_t count, const std::string& key) = 0;
    // value may be nil, an object or a plain value; byReference is true exactly where the
    // writing object refers to the value without owning it (a back link, a target).
    virtual void encodeObject(const platform::Variant& value, const std::string& key,
                              bool byReference) = 0;
    // The byReference flag covers every element of values alike. The reader gets the list back
    // through decodeObjectArray as a single Variant, which PL2DecodedArray::Of turns into a typed
    // list.
    virtual void encodeObjectArray(const std::vector<std::shared_ptr<platform::Object>>& values,
                                   const std::string& key, bool byReference) = 0;
    // Single is float precision, so a value that needs double precision should go through
    // encodeDouble.
    virtual void encodeSingle(float value, const std::string& key) = 0;
    virtual void encodeSingleArray(const std::vector<float>& values, const std::string& key) = 0;
    virtual void encodeString(const std::string& value, const std::string& key) = 0;
    virtual void encodeStringArray(const std::vector<std::string>& values,
                                   const std::string& key) = 0;
};

}  // namespace toolkit
