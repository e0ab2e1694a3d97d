/*
 * Runs resource loads one at a time on a single background thread, in the order they were
 * requested. Enqueue fills in an AsyncLoad and hands it to the worker, which stores the result and
 * then sets the done flag that Ready looks at. One mutex guards the queue, the pending count and
 * the stop flag, while the load itself runs outside it.
 */
#include "engine/resources/async_load.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/time.h"
#include "engine/resources/resources.h"

namespace dw {
namespace {

class Worker {
 public:
  // Loop returns only once the queue is empty, so the join also waits for jobs still queued.
  ~Worker() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void Push(std::shared_ptr<AsyncLoad> job, std::function<void(AsyncLoad&)> run) {
    std::lock_guard lock(mutex_);
    // The thread starts with the first job.
    if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    queue_.push_back({std::move(job), std::move(run)});
    ++pending_;
    wake_.notify_one();
  }

  void WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return pending_ == 0; });
  }

 private:
  struct Job {
    std::shared_ptr<AsyncLoad> load;
    std::function<void(AsyncLoad&)> run;
  };

  void Loop() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_ && queue_.empty()) return;
        job = std::move(queue_.front());
        queue_.pop_front();
      }
      job.run(*job.load);
      {
        std::lock_guard lock(mutex_);
        --pending_;
      }
      idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> queue_;
  std::thread thread_;
  // Queued jobs plus the running one; an empty queue alone does not mean idle.
  int pending_ = 0;
  bool stop_ = false;
};

Worker& TheWorker() {
  static Worker w;
  return w;
}

std::atomic<bool> lockstep{false};

}  // namespace

std::shared_ptr<AsyncLoad> AsyncLoader::Enqueue(std::type_index type, const std::string& path) {
  auto load = std::make_shared<AsyncLoad>();
  load->path_ = path;
  load->type_ = type;
  load->requestFrame_ = Time::frameCount;
  TheWorker().Push(load, [](AsyncLoad& l) {
    l.result_ = Resources::LoadErased(l.type_, l.path_);
    // Pairs with the acquire in Done(): whoever reads true also sees result_.
    l.done_.store(true, std::memory_order_release);
  });
  return load;
}

void AsyncLoader::WaitIdle() { TheWorker().WaitIdle(); }

void AsyncLoader::SetLockstep(bool on) { lockstep.store(on, std::memory_order_relaxed); }
bool AsyncLoader::Lockstep() { return lockstep.load(std::memory_order_relaxed); }

bool AsyncLoad::Ready() const {
  if (!AsyncLoader::Lockstep()) return Done();
  // A load requested in frame 10 is not ready before frame 11, even if the worker has already
  // finished it.
  if (Time::frameCount <= requestFrame_) return false;
  // The worker runs loads in order, so waiting for it to go idle waits for this one too.
  if (!Done()) AsyncLoader::WaitIdle();
  return Done();
}

}  // namespace dw
