// The streams a fuzz input of the document target fills, in order, for each
// version, and how an input is laid out: a first byte (bit 0: Project 98,
// bit 1: the host takes control after every record), then the streams'
// bytes, each ended by the pair F0 0D.
#pragma once

#include <string>
#include <vector>

namespace mppfuzz {

using StreamPath = std::vector<std::string>;

inline const std::vector<StreamPath> &StreamPaths(bool is98) {
    static const std::vector<StreamPath> k98 = {
        {"\005SummaryInformation"},
        {"\005DocumentSummaryInformation"},
        {"   1", "TBkndTask", "FixFix   0"},
        {"   1", "TBkndTask", "FixDeferFix   0"},
        {"   1", "TBkndCons", "FixFix   0"},
        {"   1", "TBkndRsc", "FixFix   0"},
        {"   1", "TBkndRsc", "FixDeferFix   0"},
        {"   1", "TBkndCal", "FixFix   0"},
        {"   1", "TBkndCal", "FixDeferFix   0"},
        {"   1", "TBkndAssn", "FixFix   0"},
        {"   1", "TBkndAssn", "FixDeferFix   0"},
    };
    static const std::vector<StreamPath> k2000 = {
        {"\005SummaryInformation"},
        {"\005DocumentSummaryInformation"},
        {"   19", "TBkndTask", "FixedMeta"},
        {"   19", "TBkndTask", "FixedData"},
        {"   19", "TBkndTask", "VarMeta"},
        {"   19", "TBkndTask", "Var2Data"},
        {"   19", "TBkndCons", "FixedMeta"},
        {"   19", "TBkndCons", "FixedData"},
        {"   19", "Props"},
        {"   19", "TBkndRsc", "FixedMeta"},
        {"   19", "TBkndRsc", "FixedData"},
        {"   19", "TBkndRsc", "VarMeta"},
        {"   19", "TBkndRsc", "Var2Data"},
        {"   19", "TBkndCal", "FixedMeta"},
        {"   19", "TBkndCal", "FixedData"},
        {"   19", "TBkndCal", "VarMeta"},
        {"   19", "TBkndCal", "Var2Data"},
        {"   19", "TBkndAssn", "FixedMeta"},
        {"   19", "TBkndAssn", "FixedData"},
        {"   19", "TBkndAssn", "VarMeta"},
        {"   19", "TBkndAssn", "Var2Data"},
    };
    return is98 ? k98 : k2000;
}

inline constexpr unsigned char kStreamEnd[2] = {0xF0, 0x0D};

}  // namespace mppfuzz
