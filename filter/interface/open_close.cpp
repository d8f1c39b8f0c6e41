// Opening a document: the storages and streams of its version, and the
// protection mark of a Project 2000 document. Closing releases all of it.
#include <cstring>

#include "data/overlay_id.h"
#include "input/char_stream.h"
#include "format/compound_file.h"
#include "interface/firewall.h"
#include "interface/instance.h"

using namespace mpp;

namespace {

// The last 32-bit word of the summary-information stream carries the
// protection mark in its lowest bit. A stream shorter than four bytes reads
// as all ones there and so counts as protected. Without the stream, or when
// a damaged stream keeps the word from being read, there is no mark to test,
// and the document opens.
bool IsProtected(CharStream *summary) {
    if (summary == nullptr) return false;
    if (VwCharSeek(*summary, 0, MPP_SEEK_END) != 0) return false;
    const uint32_t length = VwCharTell(*summary);
    const RecordView mark = summary->At(length - 4, 4);
    if (mark.Lost()) return false;
    return (mark.U32(0) & 1u) != 0;
}

void FillFilterData(MppFilterData *filterData) {
    if (filterData == nullptr) return;
    filterData->filterCode = MPP_FILTER_CODE;
    filterData->filterFlags = MPP_FILTER_FLAGS;
    static_assert(sizeof filterData->displayName == sizeof MppOverlayId[0].displayName);
    std::memcpy(filterData->displayName, MppOverlayId[0].displayName,
                sizeof filterData->displayName);
}

void CloseDocument(DocumentState &doc) {
    CloseDocumentObjects(doc.fileType, doc.objects);
    DestroyList(doc.tasks.list);
    DestroyList(doc.resources.list);
    DestroyList(doc.assignments.list);
}

}  // namespace

extern "C" {

MPP_EXPORT int32_t VwStreamOpen(MppHandle root, uint16_t fileType, void * /*reserved*/,
                                MppFilterData *filterData, MppProc *proc) {
    if (proc == nullptr) return MPP_ERR_NOT_PROJECT;
    return Guarded<int32_t>(proc, MPP_ERR_NOT_PROJECT, [&]() -> int32_t {
        DocumentState &doc = proc->doc;
        doc = DocumentState{};
        FillFilterData(filterData);
        doc.fileType = fileType;
        if (fileType != MPP_FILE_TYPE_PROJECT98 && fileType != MPP_FILE_TYPE_PROJECT2000)
            return MPP_ERR_NOT_PROJECT;
        if (OpenStorages(root, fileType, doc.objects) != MPP_OK) {
            CloseDocument(doc);
            return MPP_ERR_NOT_PROJECT;
        }
        OpenMultiStream(root, fileType, doc.objects);
        if (fileType == MPP_FILE_TYPE_PROJECT2000 &&
            IsProtected(doc.objects.Open(PropertySet::Summary)))
            return MPP_ERR_PROTECTED;
        return MPP_OK;
    });
}

MPP_EXPORT void VwStreamClose(MppHandle /*root*/, MppProc *proc) {
    if (proc == nullptr) return;
    Guarded(proc, [&] { CloseDocument(proc->doc); });
}

}  // extern "C"
