#pragma once
// Handles to nodes and components that read as none once their target is destroyed.
//
// Every Node and Component carries a small shared life block; a Ref keeps that block alive (not the
// target) and checks it on every read. Game code keeps Refs across frames, never raw pointers.
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

struct LifeBlock {
    bool alive = true;
};

// Base of everything that lives in the scene and can be referred to by a handle.
class Object {
public:
    Object() : life_(std::make_shared<LifeBlock>()) {}
    virtual ~Object() { life_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifeBlock>& Life() const { return life_; }

private:
    std::shared_ptr<LifeBlock> life_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target), life_(target ? target->Life() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return life_ && life_->alive ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        target_ = nullptr;
        life_.reset();
    }

    // Two handles are equal when they point at the same live target, or both read as none.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* target_ = nullptr;
    std::shared_ptr<LifeBlock> life_;
};

}  // namespace engine
