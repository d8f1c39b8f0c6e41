// Records passed from the thread that reads a document to one or more
// others, which finish each while the first reads on: a record is
// prepared (its cells shown) on whichever worker takes it, several at
// once, then delivered (given to the sink) in the order handed, one at a
// time. The records are kept in a fixed ring and their storage is reused:
// the reader hands a complete record over and gets back one whose work is
// done, to fill anew; it takes a few free slots at a time and hands them
// over together, so that the lock is taken once for several records. The
// threads wake each other only when the ring is half full or half empty
// (a second worker when three quarters full), not for every record. A
// worker beyond the first joins only while a record's preparing takes
// longer than its delivering, which one worker at a time does: where the
// delivering is the larger part, another worker could share only the
// smaller one, and records delivered by turns from two cores cost more
// than that.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "document/handed_record.h"

namespace mpphost {

class RecordHandoff {
public:
    // Works on a record on worker `worker` (0 .. workers - 1), possibly
    // while other workers work on others.
    using Prepare = std::function<void(HandedRecord &, std::size_t worker)>;
    // Finishes the record the worker prepared last; called for one record
    // at a time, in the order they were handed.
    using Deliver = std::function<void(std::size_t worker)>;

    // `slots` records at most wait for `workers` threads.
    RecordHandoff(std::size_t slots, std::size_t workers, Prepare prepare, Deliver deliver);
    // Finishes what was handed (its failure is dropped), then ends the
    // threads.
    ~RecordHandoff();
    RecordHandoff(const RecordHandoff &) = delete;
    RecordHandoff &operator=(const RecordHandoff &) = delete;

    // Hands `record` over; it comes back empty, with the storage of one
    // whose work is done, to be reused. Throws what the work threw, once,
    // in place of handing.
    void Hand(HandedRecord &record);
    // Returns once every record handed has been delivered, so that the
    // caller may use what the work uses; throws what the work threw.
    void Settle();

private:
    void Run(std::size_t worker);
    void WaitForTurn(uint64_t turn);
    // Waits a while without sleeping for records after those taken, with
    // the lock given up meanwhile; true if some came (or the end).
    bool SpinForRecords(std::unique_lock<std::mutex> &lock);
    // How many records must wait before a worker that sleeps is woken.
    uint64_t WakeAt() const;
    // Whether a worker more than those at work would gain time: the
    // preparing, which workers share, takes longer than the delivering,
    // by the records timed so far.
    bool AnotherWorkerPays() const { return timed_ > 0 && preparingNs_ > deliveringNs_; }
    // Takes the times of a record's preparing and delivering into the
    // running means.
    void Timed(double preparingNs, double deliveringNs);
    void Fail();
    void ThrowFailure(std::unique_lock<std::mutex> &lock);
    void TakeSlots();
    void HandFilled(std::unique_lock<std::mutex> &lock);

    Prepare prepare_;
    Deliver deliver_;
    std::vector<HandedRecord> slots_;
    const std::size_t workers_;
    std::mutex mutex_;
    std::condition_variable handed_;  // to the workers: records wait, or they are to end
    std::condition_variable freed_;   // to the reader: room, or all done
    std::condition_variable turn_;    // to a worker that waits to deliver
    uint64_t handedCount_ = 0;        // records handed
    // handedCount_ and ending_ as a worker waiting without the lock reads them.
    std::atomic<uint64_t> handedSeen_{0};
    std::atomic<bool> endingSeen_{false};
    uint64_t takenCount_ = 0;         // records a worker took
    // Records delivered, which are the records done: written under the
    // lock, read without it by a worker waiting for its turn.
    std::atomic<uint64_t> doneCount_{0};
    std::size_t workersWaiting_ = 0;  // for records
    // Running means of a record's preparing and delivering, from every
    // kTimedEvery-th record, and how many were timed.
    static constexpr uint64_t kTimedEvery = 8;
    double preparingNs_ = 0;
    double deliveringNs_ = 0;
    uint64_t timed_ = 0;
    std::size_t turnWaiters_ = 0;     // asleep until their turn
    bool readerWaits_ = false;
    bool settling_ = false;
    bool ending_ = false;
    // Set with the first failure: no record is prepared or delivered after.
    std::atomic<bool> failed_{false};
    std::exception_ptr failure_;
    std::vector<std::thread> threads_;
    // The reader's alone: slots after the handed ones that it has filled,
    // and those it has taken to fill after them (free, at most
    // kSlotsTaken at a time).
    static constexpr std::size_t kSlotsTaken = 8;
    std::size_t filled_ = 0;
    std::size_t taken_ = 0;
    std::size_t fillAt_ = 0;  // the slot filled next
};

}  // namespace mpphost
