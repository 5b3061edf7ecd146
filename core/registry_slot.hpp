#pragma once
// One slot of the registry: a weak handle to a controller that reads empty once the controller
// (or its object) is destroyed, so a scene unload empties the slots of its controllers without
// anyone clearing them. Works with a forward-declared controller class: only Set needs the
// class complete, and only the controller itself (or a test) calls it.
#include <memory>

#include "engine/core/object.hpp"

template <class T>
class RegistrySlot {
  public:
    // Null when empty or when the controller has been destroyed.
    T* Get() const { return cell_ && *cell_ ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsEmpty() const { return Get() == nullptr; }

    void Set(T* controller) {
        if (!controller) {
            Clear();
            return;
        }
        ptr_ = controller;
        cell_ = static_cast<const kv::Object*>(controller)->Cell();
    }
    // The usual registration: stores `controller` when the slot is empty (or holds a destroyed
    // controller). Returns whether it was stored; an already registered one is kept.
    bool SetIfEmpty(T* controller) {
        if (Get()) return Get() == controller;
        Set(controller);
        return true;
    }
    void Clear() {
        ptr_ = nullptr;
        cell_.reset();
    }

  private:
    T* ptr_ = nullptr;
    std::shared_ptr<kv::Object*> cell_;
};
