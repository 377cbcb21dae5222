#pragma once
// Working copies of records, and comparing records by their JSON.
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "app/common/JsonWrapper.h"

/// Deep copies and JSON comparisons.
class ObjectCopier {
public:
    /// A deep copy of the object behind `source` (every member, recursively); none for none. The
    /// type must copy as a whole: a copyable type that is not the base of others.
    template <typename T>
    static std::unique_ptr<T> Clone(const T* source) {
        static_assert(std::is_copy_constructible_v<T> && !std::is_polymorphic_v<T>, "The type must be serializable.");
        return source ? std::make_unique<T>(*source) : nullptr;
    }
    /// True for the same object (two nones included); false when one is none or their run-time
    /// types differ; otherwise whether their JSON texts are equal.
    template <typename T>
    static bool JsonCompare(const T* obj, const T* another) {
        if (obj == another) return true;
        if (!obj || !another) return false;
        if (typeid(*obj) != typeid(*another)) return false;
        return Vexor::Utilities::JsonWrapper::SerializeObject(*obj) == Vexor::Utilities::JsonWrapper::SerializeObject(*another);
    }
};
