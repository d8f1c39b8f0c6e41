#include "document/record_handoff.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>
#endif

namespace mpphost {
namespace {

// A recycled buffer larger than this is given back rather than kept, so
// that one long record does not hold its room in every slot.
constexpr std::size_t kKeptCapacity = 64 * 1024;

// Drops the lines of a buffer just read from this core's caches. The
// reading thread writes the buffer again once it is recycled; lines still
// held here would make every one of its writes wait for this core to give
// its copy up (on a machine of several core complexes, a round trip across
// the chip for each line), which slowed the reading by half.
void LetGoOfLines(const PackedBytes &bytes) {
#if defined(__x86_64__) || defined(__i386__)
    constexpr std::uintptr_t kLine = 64;
    const auto begin = reinterpret_cast<std::uintptr_t>(bytes.Data()) & ~(kLine - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(bytes.Data() + bytes.Size());
    for (std::uintptr_t line = begin; line < end; line += kLine) _mm_clflush(reinterpret_cast<const void *>(line));
#else
    (void)bytes;
#endif
}

}  // namespace

RecordHandoff::RecordHandoff(std::size_t slots, std::size_t workers, Prepare prepare,
                             Deliver deliver)
    : prepare_(std::move(prepare)),
      deliver_(std::move(deliver)),
      slots_(slots < 2 ? 2 : slots),
      workers_(workers < 1 ? 1 : workers) {
    try {
        for (std::size_t w = 0; w < workers_; ++w)
            threads_.emplace_back([this, w] { Run(w); });
    } catch (...) {
        // A thread that could not be had: those started end, and the
        // caller is told.
        {
            std::lock_guard lock(mutex_);
            ending_ = true;
        }
        handed_.notify_all();
        for (std::thread &thread : threads_) thread.join();
        throw;
    }
}

RecordHandoff::~RecordHandoff() {
    {
        std::unique_lock lock(mutex_);
        HandFilled(lock);
        ending_ = true;
        endingSeen_.store(true, std::memory_order_release);
    }
    handed_.notify_all();
    for (std::thread &thread : threads_) thread.join();
}

void RecordHandoff::ThrowFailure(std::unique_lock<std::mutex> &lock) {
    if (!failure_) return;
    std::exception_ptr failure = std::exchange(failure_, nullptr);
    lock.unlock();
    std::rethrow_exception(failure);
}

// A worker that waits is woken once half the ring waits for the workers
// (none of which is at work then), another once three quarters do (those
// at work fall behind) if another pays. Where one worker keeps up, the
// others sleep: a record delivered by turns costs more than one delivered
// by the worker that showed the one before, and gains nothing when one is
// enough.
uint64_t RecordHandoff::WakeAt() const {
    const std::size_t size = slots_.size();
    if (workers_ - workersWaiting_ == 0) return size / 2;
    return AnotherWorkerPays() ? size - size / 4 : std::numeric_limits<uint64_t>::max();
}

void RecordHandoff::Timed(double preparingNs, double deliveringNs) {
    // The first record sets the means; each later one moves them by an
    // eighth of its difference.
    const double weight = timed_ == 0 ? 1.0 : 1.0 / 8;
    preparingNs_ += (preparingNs - preparingNs_) * weight;
    deliveringNs_ += (deliveringNs - deliveringNs_) * weight;
    ++timed_;
}

// The reader fills the slots it has taken without the lock, and takes the
// lock once for a run of them: to hand over those filled and take more.
void RecordHandoff::Hand(HandedRecord &record) {
    if (taken_ == 0 || failed_.load(std::memory_order_relaxed)) [[unlikely]]
        TakeSlots();
    std::swap(record, slots_[fillAt_]);
    if (++fillAt_ == slots_.size()) fillAt_ = 0;
    ++filled_;
    --taken_;
    record.Clear();
    if (record.bytes.Capacity() > kKeptCapacity) record.bytes.Release();
}

void RecordHandoff::TakeSlots() {
    const std::size_t size = slots_.size();
    std::unique_lock lock(mutex_);
    HandFilled(lock);
    ThrowFailure(lock);
    // Slots free: those whose record is done, under the lock.
    auto free = [&] {
        return size - static_cast<std::size_t>(handedCount_ - doneCount_.load(std::memory_order_relaxed));
    };
    if (free() == 0) {
        readerWaits_ = true;
        freed_.wait(lock, [&] { return free() > 0; });
        readerWaits_ = false;
    }
    taken_ = std::min(free(), kSlotsTaken);
}

// The slots filled since the last time are handed over, and a worker woken
// if it is time.
void RecordHandoff::HandFilled(std::unique_lock<std::mutex> &lock) {
    if (filled_ == 0) return;
    handedCount_ += filled_;
    handedSeen_.store(handedCount_, std::memory_order_release);
    filled_ = 0;
    if (workersWaiting_ > 0 && handedCount_ - takenCount_ >= WakeAt()) {
        lock.unlock();
        handed_.notify_one();
        lock.lock();
    }
}

void RecordHandoff::Settle() {
    std::unique_lock lock(mutex_);
    HandFilled(lock);
    if (handedCount_ != doneCount_.load(std::memory_order_relaxed)) {
        settling_ = true;
        if (workersWaiting_ > 0) handed_.notify_all();
        readerWaits_ = true;
        freed_.wait(lock, [&] { return handedCount_ == doneCount_.load(std::memory_order_relaxed); });
        readerWaits_ = false;
        settling_ = false;
    }
    ThrowFailure(lock);
}

void RecordHandoff::Fail() {
    std::lock_guard lock(mutex_);
    if (!failure_ && !failed_.load(std::memory_order_relaxed)) failure_ = std::current_exception();
    failed_.store(true, std::memory_order_relaxed);
}

// A worker's turn comes once the record before its own is delivered,
// which takes the other worker about as long as a record's showing: it
// waits without sleeping for a while, then sleeps (the sink may be held
// up writing).
void RecordHandoff::WaitForTurn(uint64_t turn) {
    for (int i = 0; i < 4096; ++i) {
        if (doneCount_.load(std::memory_order_acquire) == turn) return;
#if defined(__x86_64__) || defined(__i386__)
        _mm_pause();
#endif
    }
    std::unique_lock lock(mutex_);
    ++turnWaiters_;
    turn_.wait(lock, [&] { return doneCount_.load(std::memory_order_relaxed) == turn; });
    --turnWaiters_;
}

// Where the reader hands records faster than a worker can sleep and be
// woken, a worker that found none waits for the next ones for a while
// without sleeping: woken every few dozen records, it took the reader
// more time in waking it than the records' showing saved.
bool RecordHandoff::SpinForRecords(std::unique_lock<std::mutex> &lock) {
    const uint64_t taken = handedCount_;
    lock.unlock();
    bool came = false;
    for (int i = 0; i < 4096 && !came; ++i) {
        came = handedSeen_.load(std::memory_order_acquire) != taken ||
               endingSeen_.load(std::memory_order_acquire);
#if defined(__x86_64__) || defined(__i386__)
        if (!came) _mm_pause();
#endif
    }
    lock.lock();
    return came;
}

void RecordHandoff::Run(std::size_t worker) {
    const std::size_t size = slots_.size();
    std::unique_lock lock(mutex_);
    for (;;) {
        // A worker that does not pay beside the others at work stops until
        // it is woken as one that does, or until the end, which all share.
        const bool spare = !ending_ && workers_ - workersWaiting_ > 1 && !AnotherWorkerPays();
        if (takenCount_ == handedCount_ || spare) {
            if (ending_) return;
            if (!spare && SpinForRecords(lock)) continue;
            ++workersWaiting_;
            handed_.wait(lock, [&] {
                const uint64_t waiting = handedCount_ - takenCount_;
                if (ending_) return true;
                // The reader waits for every record: one worker takes them
                // at once, another only if it pays.
                if (settling_) return waiting > 0 && (workers_ == workersWaiting_ || AnotherWorkerPays());
                return waiting >= WakeAt();
            });
            --workersWaiting_;
            continue;
        }
        const uint64_t turn = takenCount_++;
        HandedRecord &record = slots_[turn % size];
        lock.unlock();
        using Clock = std::chrono::steady_clock;
        const bool timed = turn % kTimedEvery == 0;
        Clock::time_point started, prepared, turnCame;
        if (timed) started = Clock::now();
        // After a failure the records are let through unworked, so that
        // the reader is never kept waiting; it is told at its next call.
        if (!failed_.load(std::memory_order_relaxed)) {
            try {
                prepare_(record, worker);
            } catch (...) {
                Fail();
            }
        }
        if (timed) prepared = Clock::now();
        WaitForTurn(turn);
        if (timed) turnCame = Clock::now();
        if (!failed_.load(std::memory_order_relaxed)) {
            try {
                deliver_(worker);
            } catch (...) {
                Fail();
            }
        }
        LetGoOfLines(record.bytes);
        const Clock::time_point delivered = timed ? Clock::now() : Clock::time_point{};
        lock.lock();
        if (timed)
            Timed(std::chrono::duration<double, std::nano>(prepared - started).count(),
                  std::chrono::duration<double, std::nano>(delivered - turnCame).count());
        doneCount_.store(turn + 1, std::memory_order_release);
        if (turnWaiters_ > 0) turn_.notify_all();
        const uint64_t waiting = handedCount_ - (turn + 1);
        // The reader waits for room (woken once half the ring is free) or
        // for the end of all it handed.
        if (readerWaits_ && (waiting <= size / 2 || (settling_ && waiting == 0))) freed_.notify_one();
    }
}

}  // namespace mpphost
