#pragma once
// Base of every engine-managed thing (game objects and components): a creation number and a
// shared liveness cell that weak handles read.
#include <cstdint>
#include <memory>

namespace kv {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Global creation counter, taken at construction: survivors are older than a new scene.
    uint64_t CreationId() const { return creationId_; }
    // True from Destroy (or removal) on; memory lives until the end of the frame.
    bool IsDestroyed() const { return *cell_ == nullptr; }

    const std::shared_ptr<Object*>& Cell() const { return cell_; }

protected:
    // Empties every handle at once.
    void MarkDestroyed() { *cell_ = nullptr; }

private:
    uint64_t creationId_;
    std::shared_ptr<Object*> cell_;
    static uint64_t nextCreationId_;
};

// A weak handle: reads empty once its object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (p) cell_ = static_cast<const Object*>(p)->Cell();
    }
    template <class U>
    Ref(const Ref<U>& o) : cell_(o.RawCell()) {
        static_assert(std::is_convertible_v<U*, T*>);
    }

    T* Get() const {
        if (!cell_ || !*cell_) return nullptr;
        return static_cast<T*>(*cell_);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return cell_ == o.cell_; }
    bool operator==(const T* p) const { return Get() == p; }
    // True when it once pointed somewhere, even if that object is gone now.
    bool WasSet() const { return cell_ != nullptr; }
    void Reset() { cell_.reset(); }
    const std::shared_ptr<Object*>& RawCell() const { return cell_; }

private:
    std::shared_ptr<Object*> cell_;
};

}  // namespace kv
