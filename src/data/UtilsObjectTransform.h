#pragma once
// UtilsObjectTransform::TransformObj<T>: the data object a list view hands its items, seen as a T, or
// null when it is absent or not a T (derived types count as T). Never throws.
//
//   auto* pic = UtilsObjectTransform::TransformObj<PicData>(data);   // data: Object*, shared_ptr or any
#include <any>
#include <memory>
#include <type_traits>

class UtilsObjectTransform {
public:
    template <class T, class Base>
    static T* TransformObj(Base* obj) {
        if (!obj) return nullptr;
        if constexpr (std::is_base_of_v<T, Base>) {
            return static_cast<T*>(obj);
        } else if constexpr (std::is_polymorphic_v<Base>) {
            return dynamic_cast<T*>(obj);
        } else {
            return nullptr;
        }
    }

    template <class T, class Base>
    static std::shared_ptr<T> TransformObj(const std::shared_ptr<Base>& obj) {
        T* t = TransformObj<T>(obj.get());
        return t ? std::shared_ptr<T>(obj, t) : nullptr;
    }

    // A std::any holding a T*, a shared_ptr<T> or a T itself (by address).
    template <class T>
    static T* TransformObj(const std::any& obj) {
        if (!obj.has_value()) return nullptr;
        if (auto* p = std::any_cast<T*>(&obj)) return *p;
        if (auto* p = std::any_cast<std::shared_ptr<T>>(&obj)) return p->get();
        return const_cast<T*>(std::any_cast<T>(&obj));
    }
    template <class T>
    static T* TransformObj(std::any& obj) {
        return TransformObj<T>(static_cast<const std::any&>(obj));
    }
};
