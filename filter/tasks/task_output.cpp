// One task as a row of 199 cells.
#include <cstring>

#include "data/mpp_init.h"
#include "interface/instance.h"
#include "interface/output_slots.h"
#include "output/duration_format.h"
#include "output/text_output.h"
#include "tasks/task_links.h"
#include "tasks/task_section.h"

namespace mpp {
namespace {

class TaskRow {
public:
    explicit TaskRow(MppProc &proc)
        : proc_(proc), t_(proc.doc.currentTask), is2000_(proc.doc.fileType == MPP_FILE_TYPE_PROJECT2000) {}

    void Write();

private:
    void Cell(uint16_t field);
    void Number(const void *value) { SOBeginValueCell(proc_, value); }
    void NumberHours(const void *value) {
        SOBeginValueCell(proc_, value);
        PutOutText(proc_, " hrs");
    }
    void Date(uint16_t day, const char *absent = " ") {
        if (day != 0 && day != 0xFFFF) {
            const uint32_t wide = day;
            SOBeginValueCell(proc_, &wide);
        } else {
            SOBeginTextCell(proc_);
            PutOutText(proc_, absent);
        }
    }
    void Text(TextRecord &text) {
        SOBeginTextCell(proc_);
        PutOutString(proc_, text);
        FreeString(text);
    }
    void YesNo(bool yes) {
        SOBeginTextCell(proc_);
        PutOutText(proc_, yes ? "Yes" : "No");
    }
    void StringId(int table, uint16_t value) {
        SOBeginTextCell(proc_);
        const ValueTable &v = kValueTables[table];
        if (value < v.rows) SOPutStringById(proc_, MppInit.valueNameIds[v.first + value]);
    }
    void Empty() { SOBeginTextCell(proc_); }
    void DurationVariance();
    void Name();

    MppProc &proc_;
    TaskRecord &t_;
    bool is2000_;
};

void TaskRow::Name() {
    SOBeginTextCell(proc_);
    // One indent per level below the first, for the twenty levels counted.
    for (uint32_t level = 2; level <= t_.outlineLevel && level <= 20; ++level)
        PutOutText(proc_, "    ");
    if (!is2000_) {
        PutOutText(proc_, t_.outlineNumber);
        PutOutText(proc_, " ");
        PutOutString(proc_, t_.name);
        FreeString(t_.name);
        return;
    }
    if (t_.highlightName != 0) SOSetAttribute(proc_, 8, 2, 1, 0);
    PutOutString(proc_, t_.name);
    FreeString(t_.name);
    SOSetAttribute(proc_, 8, 2, 0, 0);
}

void TaskRow::DurationVariance() {
    float difference = static_cast<float>(t_.duration1) - static_cast<float>(t_.duration18);
    const bool minutes = t_.durationUnit1 == 3;
    difference /= minutes ? 10.0f : 600.0f;
    SOBeginValueCell(proc_, &difference);
    PutOutText(proc_, minutes ? " Mins" : " hrs");
}

void TaskRow::Cell(uint16_t f) {
    // The custom fields, the last 120.
    if (f >= 79 && f <= 88) return Number(t_.customCost[f - 79].bytes);
    if (f >= 89 && f <= 98) return Date(t_.customDateDay[f - 89]);
    if (f >= 99 && f <= 108)
        return PutOutDuration(proc_, t_.customDurationUnit[f - 99], t_.customDuration[f - 99],
                              t_.queryMark != 0);
    if (f >= 109 && f <= 118) return Date(t_.pairSecondDate[f - 109]);
    if (f >= 119 && f <= 138) return YesNo((t_.customFlags >> (f - 118)) & 1);
    if (f >= 139 && f <= 158) return Number(t_.customNumber[f - 139].bytes);
    if (f >= 159 && f <= 168) return Date(t_.pairFirstDate[f - 159]);
    if (f >= 169 && f <= 198) return Text(t_.customText[f - 169]);
    const bool estimated = t_.queryMark != 0;
    switch (f) {
        case 0: return Name();
        case 1: return PutOutDuration(proc_, t_.durationUnit1, t_.duration1, estimated);
        case 2: return Date(t_.date2.day);
        case 3: return Date(t_.date3.day);
        case 4:
            if (is2000_) return Number(&t_.predecessorUid);
            SOBeginTextCell(proc_);
            return PutOutTaskUniqueIdPredecessors(proc_, proc_.doc.linkTable, t_.uniqueId);
        case 5: return NumberHours(t_.work5.bytes);
        case 6: return Number(t_.cost6.bytes);
        case 7: {
            if (!is2000_) return StringId(1, t_.choice7);
            const uint32_t wide = t_.choice7;
            return Number(&wide);
        }
        case 8: return Number(&t_.ratio8);
        case 9: return Number(&t_.ratio9);
        case 10: return Number(&t_.uniqueId);
        case 11: return Number(&t_.taskId);
        case 12: return Date(t_.date12.day);
        case 13: return Date(t_.date13.day, "NA");
        case 14: return PutOutVariance(proc_, t_.date2.day, t_.date2.time, t_.date12.day, t_.date12.time);
        case 15: return Date(t_.date15.day);
        case 16: return Date(t_.date16.day, "NA");
        case 17: return PutOutVariance(proc_, t_.date3.day, t_.date3.time, t_.date15.day, t_.date15.time);
        case 18: return PutOutDuration(proc_, t_.durationUnit18, t_.duration18, estimated);
        case 19: return PutOutDuration(proc_, t_.durationUnit1, t_.duration19, estimated);
        case 20: return PutOutDuration(proc_, t_.durationUnit1, t_.duration20, estimated);
        case 21: return DurationVariance();
        case 22: return Date(t_.date22.day);
        case 23: return Date(t_.date23.day);
        case 24: return Date(t_.date24.day);
        case 25: return Date(t_.date25.day);
        case 26: return NumberHours(&t_.hours26);
        case 27: return NumberHours(&t_.hours27);
        case 28: return PutOutDelay(proc_, 0, t_.delay28, t_.delayUnit28);
        case 29: return NumberHours(t_.work29.bytes);
        case 30: return NumberHours(t_.work30.bytes);
        case 31: return NumberHours(t_.work31.bytes);
        case 32: return NumberHours(t_.work32.bytes);
        case 33: return NumberHours(t_.work33.bytes);
        case 34: return NumberHours(t_.work34.bytes);
        case 35: return NumberHours(t_.work35.bytes);
        case 36: return NumberHours(t_.work36.bytes);
        case 37: return Number(t_.cost37.bytes);
        case 38: return Number(t_.cost38.bytes);
        case 39: return Number(t_.cost39.bytes);
        case 40: return Number(t_.cost40.bytes);
        case 41: return Number(t_.cost41.bytes);
        case 42: return Number(t_.cost42.bytes);
        case 43: return Number(t_.cost43.bytes);
        case 44:
            SOBeginTextCell(proc_);
            return PutOutText(proc_, t_.choice44 == 2 ? "End" : t_.choice44 == 3 ? "Prorated" : "Start");
        case 45: return Number(t_.cost45.bytes);
        case 47:
            SOBeginTextCell(proc_);
            PutOutStringKept(proc_, t_.hyperlinkAddress);
            if (t_.hyperlinkSubAddress.count != 0) {
                PutOutText(proc_, "#");
                PutOutStringKept(proc_, t_.hyperlinkSubAddress);
            }
            return;
        case 48: return Text(t_.hyperlinkText);
        case 49: return Text(t_.hyperlinkAddress);
        case 50: return Text(t_.hyperlinkSubAddress);
        case 51: return YesNo(false);
        case 54: return StringId(2, t_.choice54);
        case 55: return Date(t_.date55.day);
        case 56: return Text(t_.text56);
        case 57: return Date(t_.date57.day);
        case 58: return YesNo(t_.yesNo58 & 1);
        case 59: return YesNo(t_.yesNo59 & 8);
        case 60: return YesNo(t_.yesNo60 & 1);
        case 61: return YesNo(t_.yesNo61 != 0);
        case 62: return YesNo(t_.yesNo62 != 0);
        case 63: return YesNo(t_.flagWord & 0x80000u);
        case 64: return YesNo(t_.yesNo64 & 1);
        case 65: return YesNo(t_.yesNo65 & 1);
        case 66: return Number(&t_.count66);
        case 67: return Number(&t_.outlineLevel);
        case 68:
            SOBeginTextCell(proc_);
            return PutOutText(proc_, t_.outlineNumber);
        case 69: return YesNo(t_.yesNo69 & 1);
        case 70: return Date(t_.date70.day);
        case 71: return Date(t_.date71.day);
        case 72: return Text(t_.subprojectText);
        case 73: return YesNo(t_.yesNo73 & 1);
        case 74: return YesNo(t_.yesNo74 & 1);
        case 75:
            if (is2000_) return Number(&t_.successorUid);
            SOBeginTextCell(proc_);
            return PutOutTaskUniqueIdSuccessors(proc_, proc_.doc.linkTable, t_.uniqueId);
        case 76: return StringId(0, t_.choice76);
        case 78:
            SOBeginTextCell(proc_);
            if (t_.codeText.allocation && t_.codeText.count > 0) {
                PutOutString(proc_, t_.codeText);
                FreeString(t_.codeText);
                return;
            }
            return PutOutText(proc_, t_.outlineNumber);
        default: return Empty();  // 46, 52, 53, 77
    }
}

void TaskRow::Write() {
    if (!t_.name.allocation) return;
    if (is2000_ && t_.blankRow) {
        for (uint16_t f = 0; f < 199; ++f) {
            SOBeginTextCell(proc_);
            SOEndCell(proc_);
        }
        return;
    }
    for (uint16_t f = 0; f < 199; ++f) {
        Cell(f);
        SOEndCell(proc_);
    }
}

}  // namespace

void PutoutTaskFieldData(MppProc &proc) {
    TaskRow(proc).Write();
    ReleaseTaskTexts(proc.doc.currentTask);
}

}  // namespace mpp
