/*
 * Takes a file through the steps of opening it and stops at the first that fails, leaving the
 * cause in the outcome and message. The root storage gives the file type, and only a known type
 * leads to loading the filter and opening and closing a session on that root. The recorder only
 * fills the output slots; the result comes from the return code and the handle table.
 */
#include "inspect.h"

#include "file_type.h"
#include "loader/filter_library.h"
#include "loader/filter_session.h"
#include "output/recorder.h"
#include "storage/compound_file.h"

namespace mpphost {

std::string FormatName(uint16_t fileType) {
    if (fileType == MPP_FILE_TYPE_PROJECT98) return MPP_DISPLAY_NAME_PROJECT98;
    if (fileType == MPP_FILE_TYPE_PROJECT2000) return MPP_DISPLAY_NAME_PROJECT2000;
    return {};
}

Inspection InspectFile(const std::string &path, const std::string &filterLibrary) {
    Inspection result;
    CompoundFile file = OpenCompoundFile(path);
    if (!file.root) {
        result.outcome = file.failure == FileFailure::Unreadable ? InspectOutcome::Unreadable
                                                                  : InspectOutcome::NotCompound;
        result.message = file.message;
        return result;
    }
    const FileTypeDecision decision = DecideFileType(*file.root);
    // Type 0 means neither supported storage was found.
    if (decision.fileType == 0) {
        if (!decision.laterVersionStorage.empty()) {
            result.outcome = InspectOutcome::LaterVersion;
            result.message = LaterVersionName(decision.laterVersionStorage);
        } else {
            result.outcome = InspectOutcome::NotProject;
            result.message = "no Project 98 or Project 2000 schedule inside";
        }
        return result;
    }
    // A later copy beside a supported one is only noted: storages "   1" and "   112" give the
    // Project 98 type and laterVersion "Project 2007", with the outcome still Ok.
    if (!decision.laterVersionStorage.empty())
        result.laterVersion = LaterVersionName(decision.laterVersionStorage);
    result.fileType = decision.fileType;
    result.formatName = FormatName(decision.fileType);

    std::string error;
    std::unique_ptr<FilterLibrary> library = FilterLibrary::Load(filterLibrary, error);
    if (!library) {
        result.outcome = InspectOutcome::FilterFailure;
        result.message = error;
        return result;
    }
    Recorder recorder;
    OutputTable output;
    // Must precede the session, which holds an OutputTable of its own.
    recorder.Install(output);
    HandleTable handles(std::move(file.root));
    {
        FilterSession session(*library, output, recorder.UserWord(), 0);
        if (!session.Allocated()) {
            result.outcome = InspectOutcome::FilterFailure;
            result.message = "the filter could not allocate an instance";
            return result;
        }
        MppFilterData filterData{};
        const int32_t opened = session.Open(handles.Root(), decision.fileType, &filterData);
        // Runs whatever Open returned; the code is judged afterwards.
        session.Close(handles.Root());
        if (opened == MPP_ERR_PROTECTED) {
            result.outcome = InspectOutcome::Protected;
            result.message = "the document is protected by a password";
        } else if (opened != MPP_OK) {
            result.outcome = InspectOutcome::FilterFailure;
            result.message = "the filter refused the file (" + std::to_string(opened) + ")";
        }
    }
    // The session's scope has ended, so handles still live here were not released even when the
    // instance was freed.
    result.opens = handles.Opens();
    result.unreleasedHandles = handles.LiveHandles();
    result.badCloses = handles.BadCloses();
    return result;
}

}  // namespace mpphost
