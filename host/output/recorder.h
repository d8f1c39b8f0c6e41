// A host that records the output calls it receives, in order.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "output/output_table.h"

namespace mpphost {

struct OutputCall {
    int slot = 0;
    std::vector<uint64_t> args;  // numeric arguments, in order
    std::string text;            // the text of SOSetSectionName
};

// Thrown by the recorder's SOAbort to end the filter call.
struct HostAbort : std::exception {
    const char *what() const noexcept override { return "the filter call was aborted"; }
};

class Recorder {
public:
    // Installs the recorder's routine in every slot the filter uses.
    void Install(OutputTable &table);

    MppUserWord UserWord() { return reinterpret_cast<MppUserWord>(this); }

    const std::vector<OutputCall> &Calls() const { return calls_; }
    void Clear() { calls_.clear(); }

    // What SOSignalBreak answers after a record (0 or 1).
    int16_t breakAnswer = 0;
    // When false, SOAbort returns into the filter instead of unwinding, as a
    // careless host might.
    bool abortUnwinds = true;
    // Codes SOAbort was called with.
    std::vector<uint16_t> aborts;

    void Record(int slot, std::vector<uint64_t> args, std::string text = {});

private:
    std::vector<OutputCall> calls_;
};

}  // namespace mpphost
