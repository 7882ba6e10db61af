#pragma once
// UtilsCollections: null-safe helpers over lists, fixed arrays and maps.
//
// "Absent" containers are passed as pointers (null does nothing or gives the empty result; the shuffle,
// which hands its container back, takes a shared_ptr and gives a new empty one for null); the reference
// forms take a container that is there. Any container with size() and operator[] serves as a list
// (std::vector, std::array, std::span); maps are std::map / std::unordered_map. An index out of range or
// a key that is not there gives the element type's empty value (EmptyValue<T>): null for pointers and
// handles, 0 for numbers, all-zero for a colour.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/random/Random.h"
#include "engine/scene/Math.h"

class UtilsCollections {
public:
    template <class T>
    static T EmptyValue() {
        if constexpr (std::is_same_v<T, engine::Color>) {
            return engine::Color(0, 0, 0, 0);
        } else {
            return T{};
        }
    }

    // action(element, index) for every element in index order; the count is read once, up front.
    template <class C, class F>
    static void ListDoSomething(C& list, F&& action) {
        if (!IsSet(action)) return;
        const size_t count = list.size();
        for (size_t i = 0; i < count && i < list.size(); ++i) action(list[i], static_cast<int>(i));
    }
    template <class C, class F>
    static void ListDoSomething(C* list, F&& action) {
        if (list) ListDoSomething(*list, std::forward<F>(action));
    }

    // action(key, value) for every entry in the map's order; the action must not add or remove entries.
    template <class M, class F>
    static void DicDoSomething(M& dic, F&& action) {
        if (!IsSet(action)) return;
        for (auto& [key, value] : dic) action(key, value);
    }
    template <class M, class F>
    static void DicDoSomething(M* dic, F&& action) {
        if (dic) DicDoSomething(*dic, std::forward<F>(action));
    }

    template <class C>
    static auto GetByIndex(const C& arr, int index) {
        using T = std::decay_t<decltype(arr[0])>;
        if (index < 0 || static_cast<size_t>(index) >= arr.size()) return EmptyValue<T>();
        return T(arr[static_cast<size_t>(index)]);
    }
    template <class C>
    static auto GetByIndex(const C* arr, int index) {
        using T = std::decay_t<decltype((*arr)[0])>;
        return arr ? GetByIndex(*arr, index) : EmptyValue<T>();
    }

    // For pointer keys a null key gives the empty value without looking.
    template <class M, class K>
    static typename M::mapped_type GetByKey(const M& dic, const K& key) {
        using V = typename M::mapped_type;
        if constexpr (std::is_pointer_v<K> || std::is_null_pointer_v<K>) {
            if (key == nullptr) return EmptyValue<V>();
        }
        auto it = dic.find(key);
        return it == dic.end() ? EmptyValue<V>() : it->second;
    }
    template <class M, class K>
    static typename M::mapped_type GetByKey(const M* dic, const K& key) {
        return dic ? GetByKey(*dic, key) : EmptyValue<typename M::mapped_type>();
    }

    template <class M>
    static std::vector<typename M::mapped_type> DicToList(const M& dic) {
        std::vector<typename M::mapped_type> out;
        out.reserve(dic.size());
        for (const auto& entry : dic) out.push_back(entry.second);
        return out;
    }
    template <class M>
    static std::vector<typename M::mapped_type> DicToList(const M* dic) {
        return dic ? DicToList(*dic) : std::vector<typename M::mapped_type>{};
    }

    // 0, 1, ..., len - 1; empty for len <= 0.
    static std::vector<int> GetSortIntArray(int len) {
        std::vector<int> out(static_cast<size_t>(std::max(len, 0)));
        for (int i = 0; i < len; ++i) out[static_cast<size_t>(i)] = i;
        return out;
    }

    // Shuffles in place and returns the same container, every order equally likely (Fisher-Yates): for
    // every i in ascending order the element for place i is drawn from the places not yet filled, [i, n).
    // Drawing from the whole range instead favours some orders (up to nearly twice as often with four
    // items). Deals the memory cards and orders pop-ins.
    template <class C>
    static C& getRandomFromArray(C& arr) {
        const int n = static_cast<int>(arr.size());
        for (int i = 0; i + 1 < n; ++i) {
            int j = engine::Random::Range(i, n);
            if (j != i) std::swap(arr[static_cast<size_t>(j)], arr[static_cast<size_t>(i)]);
        }
        return arr;
    }
    // The absent form: a null list gives a new empty one, else the same list shuffled.
    template <class C>
    static std::shared_ptr<C> getRandomFromArray(std::shared_ptr<C> arr) {
        if (!arr) return std::make_shared<C>();
        getRandomFromArray(*arr);
        return arr;
    }

    // The first min(size, len) elements, in order, as a new list; len below 0 gives an empty list.
    template <class C>
    static auto InciseArray(const C& arr, int len) {
        using T = std::decay_t<decltype(arr[0])>;
        std::vector<T> out;
        const size_t take = std::min(arr.size(), static_cast<size_t>(std::max(len, 0)));
        out.reserve(take);
        for (size_t i = 0; i < take; ++i) out.push_back(arr[i]);
        return out;
    }
    template <class T>
    static std::vector<T> InciseArray(const std::vector<T>* arr, int len) {
        return arr ? InciseArray(*arr, len) : std::vector<T>{};
    }

private:
    template <class F>
    static bool IsSet(const F& f) {
        if constexpr (std::is_constructible_v<bool, const F&>) {
            return static_cast<bool>(f);
        } else {
            return true;
        }
    }
};
