#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/CodingArchive.h"
#include "toolkit/geometry/PL2Coding.h"
#include "toolkit/geometry/PL2Encoder.h"

namespace testing_support {

// An encoder that keeps what it is given: an ordered log of operation, key and value. An owned
// archivable object is archived in its own right, nested; a link by reference, and anything
// that is not archivable, is kept as the value itself.
class RecordingEncoder final : public toolkit::PL2Encoder {
public:
    // The archive of object, as its encodeWithCoder writes it.
    static std::shared_ptr<CodingArchive> Archive(const toolkit::PL2Coding& object);

    void encodeBoolean(bool value, const std::string& key) override;
    void encodeBooleanArray(const std::vector<bool>& values, const std::string& key) override;
    void encodeColor(platform::Color value, const std::string& key) override;
    void encodeColorArray(const std::vector<platform::Color>& values,
                          const std::string& key) override;
    void encodeCurrency(int64_t value, const std::string& key) override;
    void encodeCurrencyArray(const std::vector<int64_t>& values, const std::string& key) override;
    void encodeDate(platform::Date value, const std::string& key) override;
    void encodeDateArray(const std::vector<platform::Date>& values,
                         const std::string& key) override;
    void encodeDateTime(platform::Date value, const std::string& key) override;
    void encodeDateTimeArray(const std::vector<platform::Date>& values,
                             const std::string& key) override;
    void encodeDictionary(const platform::DictionaryRef& value, const std::string& key) override;
    void encodeDictionaryArray(const std::vector<platform::DictionaryRef>& values,
                               const std::string& key) override;
    void encodeDouble(double value, const std::string& key) override;
    void encodeDoubleArray(const std::vector<double>& values, const std::string& key) override;
    void encodeInteger(int64_t value, const std::string& key) override;
    void encodeIntegerArray(const std::vector<int64_t>& values, const std::string& key) override;
    void encodeNil(const std::string& key) override;
    void encodeNilArray(int64_t count, const std::string& key) override;
    void encodeObject(const platform::Variant& value, const std::string& key,
                      bool byReference) override;
    void encodeObjectArray(const std::vector<std::shared_ptr<platform::Object>>& values,
                           const std::string& key, bool byReference) override;
    void encodeSingle(float value, const std::string& key) override;
    void encodeSingleArray(const std::vector<float>& values, const std::string& key) override;
    void encodeString(const std::string& value, const std::string& key) override;
    void encodeStringArray(const std::vector<std::string>& values, const std::string& key) override;

private:
    explicit RecordingEncoder(CodingArchive& archive) : mArchive(archive) {}

    CodingArchive::Entry& record(const std::string& operation, const std::string& key,
                                 platform::Variant value);
    template <typename T>
    void recordArray(const std::string& operation, const std::string& key,
                     const std::vector<T>& values);
    // The nested archive of an owned archivable value, or nullptr.
    static std::shared_ptr<CodingArchive> Owned(const platform::Variant& value, bool byReference);

    CodingArchive& mArchive;
};

}  // namespace testing_support
