/*
 * Replays a CodingArchive recorded by RecordingEncoder into an object. Each decode call goes
 * through next, which checks the call against the entry at the cursor mNext by operation name and
 * key and then advances the cursor. Into then requires the cursor to have reached the end. Rebuild
 * makes a fresh object with the registry factory filed under the archive's type name and reads
 * into it, and entries that carry nested archives are rebuilt the same way, recursively. RoundTrip
 * archives an object, rebuilds it and archives the rebuilt one, so a test can compare the two
 * archives.
 */
#include "support/RecordingDecoder.h"

#include <stdexcept>

#include "toolkit/geometry/PL2CodingFactory.h"

namespace testing_support {

void RecordingDecoder::Into(const CodingArchive& archive, toolkit::PL2Coding& object) {
    // The decoder refers to archive, which must outlive it; the decoder lives only for this call.
    RecordingDecoder decoder(archive);
    object.initWithCoder(decoder);
    // Checked after initWithCoder so that entries the object never read raise an error; if
    // initWithCoder throws, this check is not reached.
    decoder.expectAllRead();
}

std::shared_ptr<platform::Object> RecordingDecoder::Rebuild(const CodingArchive& archive) {
    const auto factory = toolkit::PL2CodingFactory::factoryForObjectTypeName(archive.TypeName);
    if (!factory) {
        throw std::logic_error("The registry has no factory for " + archive.TypeName + ".");
    }
    auto object = factory();
    const auto coding = std::dynamic_pointer_cast<toolkit::PL2Coding>(object);
    // A factory may make an object that cannot be read from an archive; that case is reported
    // instead of being read.
    if (!coding) {
        throw std::logic_error("The factory of " + archive.TypeName +
                               " made no archivable object.");
    }
    Into(archive, *coding);
    return object;
}

std::shared_ptr<CodingArchive> RecordingDecoder::RoundTrip(const toolkit::PL2Coding& object) {
    const auto rebuilt = Rebuild(*RecordingEncoder::Archive(object));
    // Rebuild has already checked that the object is a PL2Coding, so this reference cast does not
    // throw.
    return RecordingEncoder::Archive(dynamic_cast<const toolkit::PL2Coding&>(*rebuilt));
}

const CodingArchive::Entry& RecordingDecoder::next(const std::string& encodeOperation,
                                                   const std::string& key) {
    // Named after the encode counterpart: decodeInteger("width") against an encodeDouble entry
    // reports "read encodeInteger width where" the type "wrote encodeDouble width."
    const std::string read = "read " + encodeOperation + " " + key;
    if (mNext >= mArchive.Entries.size()) {
        throw std::logic_error(read + " past the end of the " + mArchive.TypeName + " archive.");
    }
    // The cursor advances before the check, but a mismatch throws anyway.
    const CodingArchive::Entry& entry = mArchive.Entries[mNext++];
    if (entry.Operation != encodeOperation || entry.Key != key) {
        throw std::logic_error(read + " where " + mArchive.TypeName + " wrote " + entry.Operation +
                               " " + entry.Key + ".");
    }
    return entry;
}

template <typename T, typename Convert>
std::vector<T> RecordingDecoder::array(const std::string& encodeOperation, const std::string& key,
                                       Convert convert) {
    std::vector<T> values;
    // The entry's value must hold an array, and each element goes through convert.
    for (const platform::Variant& value : *next(encodeOperation, key).Value.ArrayValue()) {
        values.push_back(convert(value));
    }
    return values;
}

void RecordingDecoder::expectAllRead() const {
    // next never moves mNext past the end, so when it differs from the size it indexes a real
    // entry.
    if (mNext != mArchive.Entries.size()) {
        throw std::logic_error(mArchive.TypeName + " left " + mArchive.Entries[mNext].Operation +
                               " " + mArchive.Entries[mNext].Key + " unread.");
    }
}

platform::Variant RecordingDecoder::Read(const platform::Variant& value,
                                         const std::shared_ptr<CodingArchive>& nested) {
    // Without a nested archive the recorded value comes back as it was stored: a link by
    // reference, an object that was not archived, or a plain value.
    return nested ? platform::Variant(Rebuild(*nested)) : value;
}

// Each decode reads the entry of the matching encode and takes the value in the form the encoder
// stored it.
bool RecordingDecoder::decodeBoolean(const std::string& key) {
    return next("encodeBoolean", key).Value.BooleanValue();
}
std::vector<bool> RecordingDecoder::decodeBooleanArray(const std::string& key) {
    return array<bool>("encodeBooleanArray", key, [](const auto& v) { return v.BooleanValue(); });
}
platform::Color RecordingDecoder::decodeColor(const std::string& key) {
    return next("encodeColor", key).Value.ColorValue();
}
std::vector<platform::Color> RecordingDecoder::decodeColorArray(const std::string& key) {
    return array<platform::Color>("encodeColorArray", key,
                                  [](const auto& v) { return v.ColorValue(); });
}
// Currency is stored as an integer, so it reads back with IntegerValue.
int64_t RecordingDecoder::decodeCurrency(const std::string& key) {
    return next("encodeCurrency", key).Value.IntegerValue();
}
std::vector<int64_t> RecordingDecoder::decodeCurrencyArray(const std::string& key) {
    return array<int64_t>("encodeCurrencyArray", key,
                          [](const auto& v) { return v.IntegerValue(); });
}
platform::Date RecordingDecoder::decodeDate(const std::string& key) {
    return next("encodeDate", key).Value.DateValue();
}
std::vector<platform::Date> RecordingDecoder::decodeDateArray(const std::string& key) {
    return array<platform::Date>("encodeDateArray", key,
                                 [](const auto& v) { return v.DateValue(); });
}
// Dates and date-times are both stored as Date values; only the operation name tells them apart.
platform::Date RecordingDecoder::decodeDateTime(const std::string& key) {
    return next("encodeDateTime", key).Value.DateValue();
}
std::vector<platform::Date> RecordingDecoder::decodeDateTimeArray(const std::string& key) {
    return array<platform::Date>("encodeDateTimeArray", key,
                                 [](const auto& v) { return v.DateValue(); });
}
platform::DictionaryRef RecordingDecoder::decodeDictionary(const std::string& key) {
    return next("encodeDictionary", key).Value.DictionaryValue();
}
std::vector<platform::DictionaryRef> RecordingDecoder::decodeDictionaryArray(
    const std::string& key) {
    return array<platform::DictionaryRef>("encodeDictionaryArray", key,
                                          [](const auto& v) { return v.DictionaryValue(); });
}
double RecordingDecoder::decodeDouble(const std::string& key) {
    return next("encodeDouble", key).Value.DoubleValue();
}
std::vector<double> RecordingDecoder::decodeDoubleArray(const std::string& key) {
    return array<double>("encodeDoubleArray", key, [](const auto& v) { return v.DoubleValue(); });
}
int64_t RecordingDecoder::decodeInteger(const std::string& key) {
    return next("encodeInteger", key).Value.IntegerValue();
}
std::vector<int64_t> RecordingDecoder::decodeIntegerArray(const std::string& key) {
    return array<int64_t>("encodeIntegerArray", key,
                          [](const auto& v) { return v.IntegerValue(); });
}

platform::Variant RecordingDecoder::decodeObject(const std::string& key) {
    const CodingArchive::Entry& entry = next("encodeObject", key);
    // encodeObject leaves at most one nested archive, and none when the object was stored by
    // reference or could not be archived.
    return Read(entry.Value, entry.Objects.empty() ? nullptr : entry.Objects.front());
}

// The current objects are ignored; each element is read from the archive alone.
platform::Variant RecordingDecoder::decodeObjectArray(
    const std::string& key, const std::vector<std::shared_ptr<platform::Object>>& /*current*/) {
    const CodingArchive::Entry& entry = next("encodeObjectArray", key);
    const platform::VariantArray& written = *entry.Value.ArrayValue();
    auto values = std::make_shared<platform::VariantArray>();
    // The encoder pushes one slot into Objects per element, null where nothing was archived, so
    // index i matches the array.
    for (size_t i = 0; i < written.size(); ++i) {
        values->push_back(Read(written[i], entry.Objects[i]));
    }
    return values;
}

float RecordingDecoder::decodeSingle(const std::string& key) {
    // The encoder widened the float to double, so narrowing here gives the same float back.
    return static_cast<float>(next("encodeSingle", key).Value.DoubleValue());
}
std::vector<float> RecordingDecoder::decodeSingleArray(const std::string& key) {
    return array<float>("encodeSingleArray", key,
                        [](const auto& v) { return static_cast<float>(v.DoubleValue()); });
}
std::string RecordingDecoder::decodeString(const std::string& key) {
    return next("encodeString", key).Value.StringValue();
}
std::vector<std::string> RecordingDecoder::decodeStringArray(const std::string& key) {
    return array<std::string>("encodeStringArray", key,
                              [](const auto& v) { return v.StringValue(); });
}

}  // namespace testing_support
