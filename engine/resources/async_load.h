#pragma once
// Background loading: a worker thread reads and parses; the frame thread polls Done() and
// then uses the result (instantiation stays on the frame thread).
#include <atomic>
#include <memory>
#include <string>
#include <typeindex>

namespace dw {

class AsyncLoad {
 public:
  [[nodiscard]] bool Done() const { return done_.load(std::memory_order_acquire); }
  // What the frame thread polls. In lockstep every load is ready in the frame after its
  // request (waiting for the worker then if need be), so a recorded run and its replay see the
  // result in the same frame however busy the machine is.
  [[nodiscard]] bool Ready() const;
  // Valid once Done(); nullptr when the resource is missing or of another kind.
  template <class T>
  [[nodiscard]] std::shared_ptr<const T> Result() const {
    return Done() ? std::static_pointer_cast<const T>(result_) : nullptr;
  }
  [[nodiscard]] const std::string& Path() const { return path_; }

 private:
  friend class AsyncLoader;
  std::string path_;
  std::type_index type_ = std::type_index(typeid(void));
  std::shared_ptr<const void> result_;
  long long requestFrame_ = 0;
  std::atomic<bool> done_{false};
};

class AsyncLoader {
 public:
  template <class T>
  static std::shared_ptr<AsyncLoad> Load(const std::string& path) {
    return Enqueue(std::type_index(typeid(T)), path);
  }
  // Blocks until every queued load finished (tests, shutdown).
  static void WaitIdle();
  // Headless, recorded and replayed runs load in lockstep with the frames (see AsyncLoad::Ready).
  static void SetLockstep(bool on);
  [[nodiscard]] static bool Lockstep();

 private:
  static std::shared_ptr<AsyncLoad> Enqueue(std::type_index type, const std::string& path);
};

}  // namespace dw
