/*
 * Finds described fields and operations by name with a linear scan, tests descent between
 * described types, and reduces a C++ type name to its bare class name.
 */
#include "platform/type_info.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace furrow {

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& field : fields) {
        if (field.name == fieldName) {
            return &field;
        }
    }
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
    for (const OperationInfo& operation : operations) {
        if (operation.name == operationName) {
            return &operation;
        }
    }
    return nullptr;
}

// Searches the bases depth first. Only bases declared through Extends count; a plain C++ base
// class is not seen.
bool TypeInfo::IsA(const TypeInfo& other) const {
    if (this == &other) {
        return true;
    }
    for (const TypeInfo* base : bases) {
        if (base->IsA(other)) {
            return true;
        }
    }
    return false;
}

std::string PlainTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence the deleter is free.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                          &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Template arguments go first because they may contain "::" themselves: "a::Box<b::C>" becomes
    // "a::Box", then "Box".
    if (auto template_start = name.find('<'); template_start != std::string::npos) {
        name.erase(template_start);
    }
    if (auto scope = name.rfind("::"); scope != std::string::npos) {
        name.erase(0, scope + 2);
    }
    return name;
}

}  // namespace furrow
