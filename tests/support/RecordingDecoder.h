#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/CodingArchive.h"
#include "support/RecordingEncoder.h"
#include "toolkit/geometry/PL2Coding.h"
#include "toolkit/geometry/PL2Decoder.h"

namespace testing_support {

// A decoder that answers from a recorded archive, strictly in its order: every read must be the
// counterpart of the next entry (decodeInteger of an encodeInteger) under the same key, and
// every entry must be read; otherwise std::logic_error says what was read against what was
// written. Nested archives are rebuilt through the class registry; links by reference come back
// as the linked objects themselves.
class RecordingDecoder final : public toolkit::PL2Decoder {
public:
    // Reads archive into object.
    static void Into(const CodingArchive& archive, toolkit::PL2Coding& object);
    // A new object of the archive's type, made by the factory the registry files for it, then
    // read. std::logic_error when the registry has no factory for the type.
    static std::shared_ptr<platform::Object> Rebuild(const CodingArchive& archive);
    // The same, as a T (nullptr when the archive's type is no T).
    template <typename T>
    static std::shared_ptr<T> RebuildAs(const CodingArchive& archive) {
        return std::dynamic_pointer_cast<T>(Rebuild(archive));
    }
    // The archive of object, rebuilt into a new object and archived again: the same lines as
    // the first archive when the class reads back all it writes.
    static std::shared_ptr<CodingArchive> RoundTrip(const toolkit::PL2Coding& object);

    bool decodeBoolean(const std::string& key) override;
    std::vector<bool> decodeBooleanArray(const std::string& key) override;
    platform::Color decodeColor(const std::string& key) override;
    std::vector<platform::Color> decodeColorArray(const std::string& key) override;
    int64_t decodeCurrency(const std::string& key) override;
    std::vector<int64_t> decodeCurrencyArray(const std::string& key) override;
    platform::Date decodeDate(const std::string& key) override;
    std::vector<platform::Date> decodeDateArray(const std::string& key) override;
    platform::Date decodeDateTime(const std::string& key) override;
    std::vector<platform::Date> decodeDateTimeArray(const std::string& key) override;
    platform::DictionaryRef decodeDictionary(const std::string& key) override;
    std::vector<platform::DictionaryRef> decodeDictionaryArray(const std::string& key) override;
    double decodeDouble(const std::string& key) override;
    std::vector<double> decodeDoubleArray(const std::string& key) override;
    int64_t decodeInteger(const std::string& key) override;
    std::vector<int64_t> decodeIntegerArray(const std::string& key) override;
    platform::Variant decodeObject(const std::string& key) override;
    platform::Variant decodeObjectArray(
        const std::string& key,
        const std::vector<std::shared_ptr<platform::Object>>& current) override;
    float decodeSingle(const std::string& key) override;
    std::vector<float> decodeSingleArray(const std::string& key) override;
    std::string decodeString(const std::string& key) override;
    std::vector<std::string> decodeStringArray(const std::string& key) override;

private:
    explicit RecordingDecoder(const CodingArchive& archive) : mArchive(archive) {}

    // The next entry, which must be written by encodeOperation under key.
    const CodingArchive::Entry& next(const std::string& encodeOperation, const std::string& key);
    template <typename T, typename Convert>
    std::vector<T> array(const std::string& encodeOperation, const std::string& key,
                         Convert convert);
    void expectAllRead() const;
    // An element as read back: rebuilt from its nested archive, else the value itself.
    static platform::Variant Read(const platform::Variant& value,
                                  const std::shared_ptr<CodingArchive>& nested);

    const CodingArchive& mArchive;
    size_t mNext = 0;
};

}  // namespace testing_support
