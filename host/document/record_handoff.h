// Records passed from the thread that reads a document to a second one,
// which finishes each (shows its cells, gives it to the sink) while the
// first reads on. The records are kept in a fixed ring and their storage
// is reused: the reader hands a complete record over and gets back one
// whose work is done, to fill anew. The threads wake each other only
// when the ring is half full or half empty, not for every record.
#pragma once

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
    using Work = std::function<void(HandedRecord &)>;

    // `slots` records at most wait for `work`, which runs on the second
    // thread, one record after the other in the order they were handed.
    RecordHandoff(std::size_t slots, Work work);
    // Finishes what was handed (its failure is dropped), then ends the
    // thread.
    ~RecordHandoff();
    RecordHandoff(const RecordHandoff &) = delete;
    RecordHandoff &operator=(const RecordHandoff &) = delete;

    // Hands `record` over; it comes back empty, with the storage of one
    // whose work is done, to be reused. Throws what
    // the work threw, once, in place of handing.
    void Hand(HandedRecord &record);
    // Returns once every record handed has been worked on, so that the
    // caller may use what the work uses; throws what the work threw.
    void Settle();

private:
    void Run();
    void ThrowFailure(std::unique_lock<std::mutex> &lock);

    Work work_;
    std::vector<HandedRecord> slots_;
    std::mutex mutex_;
    std::condition_variable handed_;  // to the worker: records wait, or it is to end
    std::condition_variable freed_;   // to the reader: room, or all done
    uint64_t handedCount_ = 0;        // records handed
    uint64_t doneCount_ = 0;          // records worked on
    bool workerWaits_ = false;
    bool readerWaits_ = false;
    bool settling_ = false;
    bool ending_ = false;
    std::exception_ptr failure_;
    std::thread thread_;
};

}  // namespace mpphost
