#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/values/Object.h"

namespace toolkit {

// The class registry: for archivable classes, a factory that makes an empty instance, filed under
// a type identifier made from the class's type name, so that an archive reader can make an object
// of a recorded type and fill it with initWithCoder.
//
// The default list holds 33 classes of every toolkit layer. This layer knows its own; a layer
// above supplies the factories of its classes with supplyDefaultFactory before the application's
// set-up runs initializeDefaultObjects, which files every default class supplied so far.
class PL2CodingFactory {
public:
    // A class's createInstance: no arguments, a new empty object.
    using PL2CodingFactoryCreateInstance = std::function<std::shared_ptr<platform::Object>()>;

    // Files factory under the identifier of typeName (a type name, despite the operation's
    // name), replacing what was filed there.
    static void addFactoryMethodForObjectTypeIdentifier(const std::string& typeName,
                                                        PL2CodingFactoryCreateInstance factory);
    // The Base64 form of the MD5 digest of typeName's bytes: 24 characters ending in "==".
    static std::string typeIdentifierForObjectTypeName(const std::string& typeName);
    // Files the default classes that exist, in the order of the default list. Running it again
    // files the same classes again.
    static void initializeDefaultObjects();

    // The default list's type names, in filing order.
    static const std::vector<std::string>& defaultTypeNames();
    // Supplies the factory of a default class of a layer above this one.
    // OutOfBoundsException for a name that is not on the default list.
    static void supplyDefaultFactory(const std::string& typeName,
                                     PL2CodingFactoryCreateInstance factory);

    // The factory filed under typeName's identifier, or an empty function.
    static PL2CodingFactoryCreateInstance factoryForObjectTypeName(const std::string& typeName);
    // How many identifiers have a factory.
    static size_t factoryCount();
    // Empties the registry and forgets the supplied factories, between tests.
    static void reset();
};

}  // namespace toolkit
