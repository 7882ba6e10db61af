#pragma once
// UtilsObjectTransform::TransformObj<T>: the data object a list view hands its items, seen as a T, or
// null when it is absent or not a T (derived types count as T). Never throws.
//
//   auto* pic = UtilsObjectTransform::TransformObj<PicData>(data);   // data: a pointer, shared_ptr or any
//
// A std::any keeps the exact type it was made with, so on its own it could only give that type back. An
// any made by Box (as ListView::SetData makes its records) also remembers how to offer what it holds as
// any of its public bases: TransformObj<Animal> of a boxed shared_ptr<Cat> gives the cat. The base is
// found by throwing the held pointer and catching it as a T*, which is how C++ matches a derived class to
// a base it does not know in advance; the throw never leaves TransformObj. Main thread only.
#include <any>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>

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

    // A std::any holding a T*, a shared_ptr<T> or a T itself (by address); made by Box, also one holding
    // a pointer, shared_ptr or object of a class derived from T.
    template <class T>
    static T* TransformObj(const std::any& obj) {
        if (!obj.has_value()) return nullptr;
        if (auto* p = std::any_cast<T*>(&obj)) return *p;
        if (auto* p = std::any_cast<std::shared_ptr<T>>(&obj)) return p->get();
        if (auto* p = std::any_cast<T>(&obj)) return const_cast<T*>(p);
        if constexpr (std::is_class_v<T>) {
            auto it = Throwers().find(std::type_index(obj.type()));
            if (it == Throwers().end()) return nullptr;
            try {
                it->second(obj);
            } catch (T* base) {
                return base;
            } catch (...) {
            }
        }
        return nullptr;
    }
    template <class T>
    static T* TransformObj(std::any& obj) {
        return TransformObj<T>(static_cast<const std::any&>(obj));
    }

    // `value` in a std::any that TransformObj can also read as any public base of what it holds.
    template <class H>
    static std::any Box(H value) {
        using Held = std::decay_t<H>;
        if constexpr (HeldClass<Held>::value) {
            Throwers().try_emplace(std::type_index(typeid(Held)), &ThrowHeld<Held>);
        }
        return std::any(std::move(value));
    }

private:
    using Thrower = void (*)(const std::any&);

    // What a box can offer as a base: a class object, a pointer to one or a shared_ptr to one.
    template <class H>
    struct HeldClass : std::is_class<H> {};
    template <class D>
    struct HeldClass<D*> : std::is_class<D> {};
    template <class D>
    struct HeldClass<std::shared_ptr<D>> : std::is_class<D> {};

    template <class H>
    struct IsShared : std::false_type {};
    template <class D>
    struct IsShared<std::shared_ptr<D>> : std::true_type {};

    template <class H>
    static void ThrowHeld(const std::any& obj) {
        const H& held = std::any_cast<const H&>(obj);
        if constexpr (std::is_pointer_v<H>) {
            if (held) throw held;
        } else if constexpr (IsShared<H>::value) {
            if (held) throw held.get();
        } else {
            throw const_cast<H*>(&held);
        }
    }

    static std::unordered_map<std::type_index, Thrower>& Throwers() {
        static std::unordered_map<std::type_index, Thrower> throwers;
        return throwers;
    }
};
