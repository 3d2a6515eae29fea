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

// How long the reading rests between two tries to write into a full spool.
constexpr int kRoomRetryMs = 5000;

// The reading of the pipe, which stops while the spool has no room for what was read:
// the pipe fills, and the programs printing meet a printer that is not ready, as with
// paper out, rather than the bytes they sent being lost.
class Reading {
 public:
  Reading(SpoolPort& port, JobReader& reader) : port_(port), reader_(reader) {}

  // One step of the reading, which may find the spool full or full no longer.
  template <typename Step>
  void Do(Step step) {
    try {
      step();
      if (full_) {
        full_ = false;
        port_.Log(port_.Now() + " the spool has room again: reading on");
      }
    } catch (const NotNow& full) {
      if (!full_) {
        full_ = true;
        port_.Log(port_.Now() + " " + full.what() + ": the printer is not read until there is room");
      }
    }
  }

  // Rests while what was read waits for room, and writes it once there is; false when
  // the printer is told to stop meanwhile.
  bool WaitForRoom() {
    while (reader_.Backlogged()) {
      if (!port_.RestForRoom(kRoomRetryMs)) return false;
      Do([this] { reader_.WriteBacklog(); });
    }
    return true;
  }

 private:
  SpoolPort& port_;
  JobReader& reader_;
  bool full_ = false;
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
    Reading reading(port, reader);
    for (;;) {
      if (!reading.WaitForRoom()) break;
      const auto bytes = port.Read(reader.HoldsText() ? quiet_ms : -1);
      if (!bytes) break;
      if (bytes->empty()) {
        reading.Do([&] { reader.EndJob(); });
      } else {
        reading.Do([&] { reader.Take(*bytes); });
      }
    }
    try {
      reader.Finish();
    } catch (const NotNow& full) {
      port.Log(port.Now() + " " + full.what() + ": the listing being read when the printer was told to stop is lost");
    }
  }
  return hand_over.failed();
}

}  // namespace lptpdf
