#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "platform/values/Variant.h"

namespace toolkit {

class PL2Object;

// A class's methods by name, chained to its base class's table: a name is looked up in the
// class's own methods first, then in the base's. Each class that answers names keeps one static
// table, so performMethod and respondsToMethod, which both read it, always agree. Names compare
// exactly.
//
//     const PL2MethodTable& Gauge::methodTable() const {
//         static const PL2MethodTable table = PL2MethodTable::Of<Gauge>(
//             PL2View::methodTable(), {{"reset", [](Gauge& self, const platform::VariantArray&) {
//                                           self.reset();
//                                           return platform::Variant();
//                                       }}});
//         return table;
//     }
class PL2MethodTable {
public:
    using Method = std::function<platform::Variant(PL2Object&, const platform::VariantArray&)>;
    template <typename T>
    using MethodOf = std::function<platform::Variant(T&, const platform::VariantArray&)>;

    // The root's table: it answers no name.
    PL2MethodTable() = default;

    // The methods of class T, whose base class has the table base.
    template <typename T>
    static PL2MethodTable Of(const PL2MethodTable& base,
                             std::initializer_list<std::pair<std::string, MethodOf<T>>> methods) {
        PL2MethodTable table;
        table.mBase = &base;
        for (const auto& [name, method] : methods) {
            // A structured binding is captured by a copy of its own, which every compiler takes.
            table.mMethods.emplace(
                name, [call = method](PL2Object& self, const platform::VariantArray& params) {
                    return call(dynamic_cast<T&>(self), params);
                });
        }
        return table;
    }

    // The method of that name in this table or a base table; nullptr when none answers it.
    const Method* find(const std::string& name) const;

private:
    const PL2MethodTable* mBase = nullptr;
    std::map<std::string, Method> mMethods;
};

}  // namespace toolkit
