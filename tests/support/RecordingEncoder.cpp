/*
 * Turns an object's encodeWithCoder calls into a CodingArchive. Archive names the archive after
 * the object's type and hands it a RecordingEncoder, whose record appends one entry per call, in
 * call order, with the operation name, the key and the value as a Variant. Arrays are stored as
 * shared VariantArray values. An object value that is not stored by reference and is itself
 * archivable gets its own nested archive in the entry's Objects, built by a recursive Archive
 * call, which RecordingDecoder rebuilds. Keys are not checked for repeats.
 */
#include "support/RecordingEncoder.h"

#include <utility>

namespace testing_support {

std::shared_ptr<CodingArchive> RecordingEncoder::Archive(const toolkit::PL2Coding& object) {
    auto archive = std::make_shared<CodingArchive>();
    // RecordingDecoder::Rebuild finds the factory by this name.
    archive->TypeName = object.typeNameForCoder();
    // The encoder refers to the archive and lives only for this call; the shared archive is what
    // is returned.
    RecordingEncoder encoder(*archive);
    object.encodeWithCoder(encoder);
    return archive;
}

CodingArchive::Entry& RecordingEncoder::record(const std::string& operation, const std::string& key,
                                               platform::Variant value) {
    // The returned reference is good only until the next entry is appended, which may move the
    // vector's storage.
    CodingArchive::Entry& entry = mArchive.Entries.emplace_back();
    entry.Operation = operation;
    entry.Key = key;
    entry.Value = std::move(value);
    return entry;
}

template <typename T>
void RecordingEncoder::recordArray(const std::string& operation, const std::string& key,
                                   const std::vector<T>& values) {
    auto array = std::make_shared<platform::VariantArray>();
    for (const T& value : values) {
        array->push_back(platform::Variant(value));
    }
    // The shared array converts to a Variant for storage.
    record(operation, key, array);
}

std::shared_ptr<CodingArchive> RecordingEncoder::Owned(const platform::Variant& value,
                                                       bool byReference) {
    // Links by reference and values that are not objects get no nested archive, so the decoder
    // returns the recorded value itself.
    if (byReference || !value.IsObject()) {
        return nullptr;
    }
    const auto coding = std::dynamic_pointer_cast<toolkit::PL2Coding>(value.ObjectValue());
    // An object that is not a PL2Coding is also kept only as the value.
    return coding ? Archive(*coding) : nullptr;
}

void RecordingEncoder::encodeBoolean(bool value, const std::string& key) {
    record("encodeBoolean", key, value);
}
void RecordingEncoder::encodeBooleanArray(const std::vector<bool>& values, const std::string& key) {
    // The range constructor turns each bool into a Variant.
    auto array = std::make_shared<platform::VariantArray>(values.begin(), values.end());
    record("encodeBooleanArray", key, array);
}
void RecordingEncoder::encodeColor(platform::Color value, const std::string& key) {
    record("encodeColor", key, value);
}
void RecordingEncoder::encodeColorArray(const std::vector<platform::Color>& values,
                                        const std::string& key) {
    recordArray("encodeColorArray", key, values);
}
void RecordingEncoder::encodeCurrency(int64_t value, const std::string& key) {
    record("encodeCurrency", key, value);
}
void RecordingEncoder::encodeCurrencyArray(const std::vector<int64_t>& values,
                                           const std::string& key) {
    recordArray("encodeCurrencyArray", key, values);
}
void RecordingEncoder::encodeDate(platform::Date value, const std::string& key) {
    record("encodeDate", key, value);
}
void RecordingEncoder::encodeDateArray(const std::vector<platform::Date>& values,
                                       const std::string& key) {
    recordArray("encodeDateArray", key, values);
}
void RecordingEncoder::encodeDateTime(platform::Date value, const std::string& key) {
    record("encodeDateTime", key, value);
}
void RecordingEncoder::encodeDateTimeArray(const std::vector<platform::Date>& values,
                                           const std::string& key) {
    recordArray("encodeDateTimeArray", key, values);
}
void RecordingEncoder::encodeDictionary(const platform::DictionaryRef& value,
                                        const std::string& key) {
    record("encodeDictionary", key, value);
}
void RecordingEncoder::encodeDictionaryArray(const std::vector<platform::DictionaryRef>& values,
                                             const std::string& key) {
    recordArray("encodeDictionaryArray", key, values);
}
void RecordingEncoder::encodeDouble(double value, const std::string& key) {
    record("encodeDouble", key, value);
}
void RecordingEncoder::encodeDoubleArray(const std::vector<double>& values,
                                         const std::string& key) {
    recordArray("encodeDoubleArray", key, values);
}
void RecordingEncoder::encodeInteger(int64_t value, const std::string& key) {
    record("encodeInteger", key, value);
}
void RecordingEncoder::encodeIntegerArray(const std::vector<int64_t>& values,
                                          const std::string& key) {
    recordArray("encodeIntegerArray", key, values);
}
void RecordingEncoder::encodeNil(const std::string& key) {
    // An empty Variant marks the nil.
    record("encodeNil", key, platform::Variant());
}
void RecordingEncoder::encodeNilArray(int64_t count, const std::string& key) {
    // Only the count is kept, not an array.
    record("encodeNilArray", key, count);
}

void RecordingEncoder::encodeObject(const platform::Variant& value, const std::string& key,
                                    bool byReference) {
    CodingArchive::Entry& entry = record("encodeObject", key, value);
    entry.ByReference = byReference;
    // Owned records into a new archive, not this one, so entry stays valid across the call.
    if (auto owned = Owned(value, byReference)) {
        entry.Objects.push_back(std::move(owned));
    }
}

void RecordingEncoder::encodeObjectArray(
    const std::vector<std::shared_ptr<platform::Object>>& values, const std::string& key,
    bool byReference) {
    auto array = std::make_shared<platform::VariantArray>(values.begin(), values.end());
    CodingArchive::Entry& entry = record("encodeObjectArray", key, array);
    entry.ByReference = byReference;
    // One slot per value, null included, so Objects stays aligned by index with the array;
    // decodeObjectArray depends on that.
    for (const auto& value : values) {
        entry.Objects.push_back(Owned(platform::Variant(value), byReference));
    }
}

void RecordingEncoder::encodeSingle(float value, const std::string& key) {
    // Widened to double for the Variant, and the decoder narrows it back exactly.
    record("encodeSingle", key, static_cast<double>(value));
}
void RecordingEncoder::encodeSingleArray(const std::vector<float>& values, const std::string& key) {
    auto array = std::make_shared<platform::VariantArray>();
    for (const float value : values) {
        array->push_back(static_cast<double>(value));
    }
    record("encodeSingleArray", key, array);
}
void RecordingEncoder::encodeString(const std::string& value, const std::string& key) {
    record("encodeString", key, value);
}
void RecordingEncoder::encodeStringArray(const std::vector<std::string>& values,
                                         const std::string& key) {
    recordArray("encodeStringArray", key, values);
}

}  // namespace testing_support
