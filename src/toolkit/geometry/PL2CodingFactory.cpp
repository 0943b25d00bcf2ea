/*
 * Keeps two process-wide maps: the registry, keyed by the Base64 form of the MD5 digest of a type
 * name, and the defaults, keyed by the plain type name and seeded with this layer's seven geometry
 * classes. Layers above add their factories to the defaults through supplyDefaultFactory, which
 * accepts only names on the default list. initializeDefaultObjects then files into the registry
 * each listed name that has a factory. A lookup by type name hashes the name again and searches
 * the registry, and reset puts both maps back to their starting state.
 */
#include "toolkit/geometry/PL2CodingFactory.h"

#include <algorithm>
#include <map>

#include "platform/formats/Base64.h"
#include "platform/formats/MD5.h"
#include "platform/values/RuntimeException.h"
#include "toolkit/geometry/PL2Area.h"
#include "toolkit/geometry/PL2IndexPath.h"
#include "toolkit/geometry/PL2Pinning.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Range.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/geometry/PL2Region.h"

namespace toolkit {

namespace {

using Factory = PL2CodingFactory::PL2CodingFactoryCreateInstance;

// factoryLibrary: identifier to factory.
std::map<std::string, Factory>& Library() {
    // A function-local static is built on first use, so callers reach a constructed map whatever
    // the order in which other static initialisers run.
    static std::map<std::string, Factory> library;
    return library;
}

// The factories of the default classes that exist, by type name: this layer's own, and those
// that the layers above supplied.
std::map<std::string, Factory> OwnDefaults() {
    // Builds a fresh map at each call, so reset can restore the defaults from it. All seven names
    // are also on the default list.
    return {
        {"PL2Area", &PL2Area::createInstance},
        {"PL2Rect", &PL2Rect::createInstance},
        {"PL2Pinning", &PL2Pinning::createInstance},
        {"PL2IndexPath", &PL2IndexPath::createInstance},
        {"PL2Range", &PL2Range::createInstance},
        {"PL2Point", &PL2Point::createInstance},
        {"PL2Region", &PL2Region::createInstance},
    };
}

std::map<std::string, Factory>& Defaults() {
    // Built from OwnDefaults on first use. After that, only supplyDefaultFactory and reset change
    // it.
    static std::map<std::string, Factory> defaults = OwnDefaults();
    return defaults;
}

}  // namespace

void PL2CodingFactory::addFactoryMethodForObjectTypeIdentifier(
    const std::string& typeName, PL2CodingFactoryCreateInstance factory) {
    // operator[] inserts or overwrites, so filing the same type name twice replaces the first
    // factory and leaves factoryCount as it was.
    Library()[typeIdentifierForObjectTypeName(typeName)] = std::move(factory);
}

std::string PL2CodingFactory::typeIdentifierForObjectTypeName(const std::string& typeName) {
    return platform::Base64::Encode(platform::MD5::Digest(typeName), 76);
}

void PL2CodingFactory::initializeDefaultObjects() {
    // Walks the default list rather than the defaults map, so filing follows list order. A listed
    // name with no factory yet, such as "PL2View" before its layer supplies it, is skipped without
    // error, and a later run files it.
    for (const std::string& typeName : defaultTypeNames()) {
        if (const auto found = Defaults().find(typeName); found != Defaults().end()) {
            addFactoryMethodForObjectTypeIdentifier(typeName, found->second);
        }
    }
}

const std::vector<std::string>& PL2CodingFactory::defaultTypeNames() {
    static const std::vector<std::string> names = {
        "PL2Area",
        "PL2Rect",
        "PL2Pinning",
        "PL2IndexPath",
        "PL2Range",
        "PL2Point",
        "PL2Region",
        "PL2View",
        "PL2EventHandlerTable",
        "PL2EventHandler",
        "PL2EventData",
        "PL2EventDataSpecifier",
        "PL2EventDataValue",
        "PL2TestView",
        "PL2ButtonView",
        "PL2ScrollbarView",
        "PL2PictureView",
        "PL2PopupMenuView",
        "PL2StaticTextView",
        "PL2ColorWellView",
        "PL2ClickToEditField",
        "PL2ChartBarControl",
        "PL2ProgressBarView",
        "PL2WebLinkView",
        "PL2ContainerView",
        "PL2ViewManager",
        "PL2ScrollingView",
        "PL2PushButtonView",
        "PL2StateButtonView",
        "PL2ToolbarButtonCell",
        "PL2ToolbarHostCell",
        "PL2TextField",
        "PL2PictureButtonView",
    };
    return names;
}

void PL2CodingFactory::supplyDefaultFactory(const std::string& typeName,
                                            PL2CodingFactoryCreateInstance factory) {
    const auto& names = defaultTypeNames();
    // A linear search over the 33 names. It keeps the defaults map limited to names on the list.
    if (std::find(names.begin(), names.end(), typeName) == names.end()) {
        throw platform::OutOfBoundsException(typeName + " is not a default class.");
    }
    // Overwrites any factory supplied earlier, this layer's own included. The new factory reaches
    // the registry only at the next initializeDefaultObjects.
    Defaults()[typeName] = std::move(factory);
}

PL2CodingFactory::PL2CodingFactoryCreateInstance PL2CodingFactory::factoryForObjectTypeName(
    const std::string& typeName) {
    // The name is hashed again here. A name never filed gives an empty std::function, which the
    // caller must test before calling it, since calling an empty std::function throws
    // std::bad_function_call.
    const auto found = Library().find(typeIdentifierForObjectTypeName(typeName));
    return found == Library().end() ? Factory() : found->second;
}

size_t PL2CodingFactory::factoryCount() {
    return Library().size();
}

void PL2CodingFactory::reset() {
    Library().clear();
    // Assigning a fresh copy drops every factory that the layers above supplied, so they must
    // supply them again before the next initializeDefaultObjects.
    Defaults() = OwnDefaults();
}

}  // namespace toolkit
