#include "document/record_handoff.h"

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

RecordHandoff::RecordHandoff(std::size_t slots, Work work)
    : work_(std::move(work)), slots_(slots < 2 ? 2 : slots) {
    thread_ = std::thread([this] { Run(); });
}

RecordHandoff::~RecordHandoff() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    handed_.notify_one();
    thread_.join();
}

void RecordHandoff::ThrowFailure(std::unique_lock<std::mutex> &lock) {
    if (!failure_) return;
    std::exception_ptr failure = std::exchange(failure_, nullptr);
    lock.unlock();
    std::rethrow_exception(failure);
}

void RecordHandoff::Hand(HandedRecord &record) {
    const std::size_t size = slots_.size();
    std::unique_lock lock(mutex_);
    ThrowFailure(lock);
    if (handedCount_ - doneCount_ == size) {
        readerWaits_ = true;
        freed_.wait(lock, [&] { return handedCount_ - doneCount_ < size; });
        readerWaits_ = false;
    }
    std::swap(record, slots_[handedCount_ % size]);
    ++handedCount_;
    record.Clear();
    if (record.bytes.Capacity() > kKeptCapacity) record.bytes.Release();
    // A worker that waits is woken once half the ring waits for it.
    const bool wake = workerWaits_ && handedCount_ - doneCount_ >= size / 2;
    lock.unlock();
    if (wake) handed_.notify_one();
}

void RecordHandoff::Settle() {
    std::unique_lock lock(mutex_);
    if (handedCount_ != doneCount_) {
        settling_ = true;
        if (workerWaits_) handed_.notify_one();
        readerWaits_ = true;
        freed_.wait(lock, [&] { return handedCount_ == doneCount_; });
        readerWaits_ = false;
        settling_ = false;
    }
    ThrowFailure(lock);
}

void RecordHandoff::Run() {
    const std::size_t size = slots_.size();
    bool failed = false;
    std::unique_lock lock(mutex_);
    for (;;) {
        if (handedCount_ == doneCount_) {
            if (ending_) return;
            workerWaits_ = true;
            handed_.wait(lock, [&] {
                const uint64_t waiting = handedCount_ - doneCount_;
                return ending_ || settling_ ? waiting > 0 || ending_ : waiting >= size / 2;
            });
            workerWaits_ = false;
            continue;
        }
        HandedRecord &record = slots_[doneCount_ % size];
        lock.unlock();
        // After a failure the records are let through unworked, so that
        // the reader is never kept waiting; it is told at its next call.
        if (!failed) {
            try {
                work_(record);
            } catch (...) {
                failed = true;
                lock.lock();
                failure_ = std::current_exception();
                lock.unlock();
            }
        }
        LetGoOfLines(record.bytes);
        lock.lock();
        ++doneCount_;
        const uint64_t waiting = handedCount_ - doneCount_;
        // The reader waits for room (woken once half the ring is free) or
        // for the end of all it handed.
        if (readerWaits_ && (waiting <= size / 2 || (settling_ && waiting == 0)))
            freed_.notify_one();
    }
}

}  // namespace mpphost
