#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/field_info.h"
#include "platform/operation_info.h"

namespace furrow {

class Component;

// What the engine knows of a component type: its name, how to make one, its fields and its
// operations. Built once per type from the type's Describe (see TypeOf) and immutable afterwards.
class TypeInfo {
public:
    std::string name;
    // Empty for abstract types.
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    // Types this one was described as extending, nearest first.
    std::vector<const TypeInfo*> bases;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const OperationInfo* FindOperation(std::string_view operationName) const;
    bool IsA(const TypeInfo& other) const;
};

// The class name of a C++ type without namespaces ("furrow::FuelSystem" -> "FuelSystem").
std::string PlainTypeName(const std::type_info& type);

}  // namespace furrow
