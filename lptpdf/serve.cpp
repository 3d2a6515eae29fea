#include "lptpdf/serve.h"

#include <string>
#include <thread>

#include "lptpdf/hand_over.h"
#include "lptpdf/hand_over_queue.h"
#include "lptpdf/job_reader.h"

namespace lptpdf {
namespace {

// The hand-over of the queued jobs, on a thread of its own for as long as it lives;
// at its end every job queued has been handed over.
class HandOverThread {
 public:
  HandOverThread(SpoolPort& port, HandOver& hand_over, HandOverQueue& queue)
      : queue_(queue), thread_([&port, &hand_over, &queue] {
          port.YieldThisThread();
          while (auto job = queue.Pop()) hand_over.Hand(*job);
        }) {}
  ~HandOverThread() {
    queue_.Close();
    thread_.join();
  }
  HandOverThread(const HandOverThread&) = delete;
  HandOverThread& operator=(const HandOverThread&) = delete;

 private:
  HandOverQueue& queue_;
  std::thread thread_;
};

}  // namespace

int Serve(SpoolPort& port, JobStore& store, JobOutlet& outlet, const Typesetting& typesetting, int quiet_ms) {
  HandOver hand_over(port, store, outlet, typesetting);
  HandOverQueue queue;
  JobReader reader(store, queue);
  if (const int left = reader.TakeLeftOver(); left > 0) {
    port.Log(port.Now() + " " + std::to_string(left) + (left == 1 ? " job" : " jobs") +
             " left by a server that was stopped: handed over first");
  }
  reader.Take(port.Collected());
  reader.EndJob();
  {
    HandOverThread thread(port, hand_over, queue);
    for (;;) {
      const auto bytes = port.Read(reader.HoldsText() ? quiet_ms : -1);
      if (!bytes) break;
      if (bytes->empty()) {
        reader.EndJob();
      } else {
        reader.Take(*bytes);
      }
    }
    reader.Finish();
  }
  return hand_over.failed();
}

}  // namespace lptpdf
