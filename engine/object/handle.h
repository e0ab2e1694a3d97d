#pragma once
// Weak handles: a reference to a scene object or component that reads as none once the
// target is destroyed. Never store a raw pointer to a scene object beyond the current frame.
#include <memory>

namespace dw {

// Base of everything a Handle can point at: owns the token whose expiry marks destruction.
class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
  [[nodiscard]] std::weak_ptr<char> Token() const { return token_; }
  [[nodiscard]] bool Alive() const { return token_ != nullptr; }

 protected:
  ~Lifetime() = default;
  // Called when the target is destroyed: every handle to it reads as none from now on.
  void ExpireHandles() { token_.reset(); }

 private:
  std::shared_ptr<char> token_;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : ptr_(target) {
    if (target) token_ = target->Token();
  }
  template <class U>
  Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

  [[nodiscard]] T* Get() const { return ptr_ && !token_.expired() ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { *this = Handle(); }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> token_;
};

}  // namespace dw
