/*
 * Takes a compound file from its path or an opened root to a ReadResult, streaming the schedule
 * into a sink when one is given. ReadCompound sets the order: rule out unusable files, settle the
 * file type, obtain the filter, hand the root to a HandleTable, then let ReadDocument run one
 * filter session. During that session the filter reads through the handle table and its output
 * calls reach a RecordAssembler, which feeds the sink. Failures are told through the result's
 * outcome and message. The handle table's counts and damage are gathered after the session has
 * ended.
 */
#include "reading/read_file.h"

#include <optional>

#include "document/record_assembler.h"
#include "document/document_driver.h"
#include "reading/document_summary.h"
#include "reading/file_type.h"
#include "loader/filter_library.h"
#include "loader/filter_session.h"
#include "output/call_tee.h"

namespace mpphost {

std::string FormatName(uint16_t fileType) {
    if (fileType == MPP_FILE_TYPE_PROJECT98) return "Microsoft Project 98";
    if (fileType == MPP_FILE_TYPE_PROJECT2000) return "Microsoft Project 2000";
    return {};
}

// Leaves `options.sink` null, so ReadDocument opens and closes the document without driving it.
ReadResult OpenAndCloseFile(const std::string &path, const std::string &filterLibrary) {
    ReadOptions options;
    options.filterLibrary = filterLibrary;
    return ReadFile(path, options);
}

ReadResult ReadFile(const std::string &path, const ReadOptions &options) {
    return ReadCompound(OpenCompoundFile(path), path, options);
}

namespace {

// The outcome of a file that cannot be read as a schedule: not opened, or
// of no type the filter reads. False, with `result` as it was, otherwise.
bool Unusable(const CompoundFile &file, const FileTypeDecision *decision, ReadResult &result) {
    // ReadCompound asks twice: first with a null decision, which tests the root alone, then with
    // the decision made from that root.
    if (!file.root) {
        switch (file.failure) {
            case FileFailure::Unreadable: result.outcome = ReadOutcome::Unreadable; break;
            case FileFailure::Damaged: result.outcome = ReadOutcome::DamagedCompound; break;
            // A null root whose failure is still None is also reported as NotCompound.
            default: result.outcome = ReadOutcome::NotCompound; break;
        }
        result.message = file.message;
        return true;
    }
    // A readable type wins even when a later version's storage is there too, so a file holding
    // both is read from its older copy.
    if (decision == nullptr || decision->fileType != 0) return false;
    // Tested before the damage, so a later version's storage settles the outcome even in a damaged
    // file.
    if (!decision->laterVersionStorage.empty()) {
        result.outcome = ReadOutcome::LaterVersion;
        result.message = LaterVersionName(decision->laterVersionStorage);
    } else if (!file.damage.empty()) {
        // The schedule may be what the damage cut off: the damage is named,
        // and the file is a damaged one rather than one of no schedule.
        result.outcome = ReadOutcome::DamagedCompound;
        result.message = "no Project 98 or Project 2000 schedule can be reached past the damage";
        result.damaged = file.damage;
    } else {
        result.outcome = ReadOutcome::NotProject;
        result.message = "no Project 98 or Project 2000 schedule inside";
    }
    return true;
}

// The directory's damage first, then each stream's, once per path.
std::vector<StreamDamage> AllDamage(const std::vector<StreamDamage> &directory, const HandleTable &handles) {
    std::vector<StreamDamage> all = directory;
    for (const StreamDamage &d : handles.Damage()) {
        bool known = false;
        // Compares against everything kept so far, so a path the directory already named keeps the
        // directory's entry, and repeats among the handles' damage collapse into the first.
        for (const StreamDamage &k : all) known = known || k.path == d.path;
        if (!known) all.push_back(d);
    }
    return all;
}

// Opens the document through the filter and, with a sink, streams it into
// the sink; the outcome goes to `result`. False when the filter could not
// even make an instance, which leaves nothing more to tell.
bool ReadDocument(const FilterLibrary &library, HandleTable &handles, const std::vector<StreamDamage> &directoryDamage,
                  std::vector<Property> companyAndManager, const std::string &path, const ReadOptions &options,
                  ReadResult &result) {
    // Stands in when the caller gave no sink, since the assembler needs one to refer to. It is
    // declared first so that it outlives the assembler.
    DocumentSink noSink;
    DocumentSink &sink = options.sink != nullptr ? *options.sink : noSink;
    RecordAssembler assembler(sink, result.fileType);
    assembler.breakAnswer = options.breakAnswer;
    assembler.askShownForms = options.askShownForms;
    assembler.askProjectSettings = options.askProjectSettings;
    assembler.AddLaterProperties(std::move(companyAndManager));
    OutputTable output;
    std::optional<CallTee> tee;
    if (options.observer != nullptr) tee.emplace(assembler, *options.observer);
    // With an observer the filter's calls go through the tee, which is built over the assembler;
    // without one they go straight to the assembler.
    OutputListener &listener = tee ? static_cast<OutputListener &>(*tee) : assembler;
    listener.Install(output);
    // A null routine is how the table shows a call as not supplied. These lines must follow
    // Install, which could otherwise fill the entries again.
    if (!options.askFieldDescriptions) output.Set(MPP_SO_DESCRIBE_FIELD, MppOutputRoutine{nullptr});
    if (!options.askShownForms) output.Set(MPP_SO_SHOWN_FORM, MppOutputRoutine{nullptr});
    if (!options.askProjectSettings) {
        output.Set(MPP_SO_PROJECT_SETTINGS, MppOutputRoutine{nullptr});
        output.Set(MPP_SO_CALENDAR, MppOutputRoutine{nullptr});
    }
    {
        // The inner scope ends the session while the table, listener and handles it works with
        // still exist, and before the results below are collected.
        FilterSession session(library, output, listener.UserWord(), 0);
        if (!session.Allocated()) {
            result.outcome = ReadOutcome::FilterFailure;
            result.message = "the filter could not allocate an instance";
            return false;
        }
        MppFilterData filterData{};
        const int32_t opened = session.Open(handles.Root(), result.fileType, &filterData);
        // The outcome starts as Ok and is changed only on failure, so a successful open without a
        // sink falls through all the branches and stays Ok.
        if (opened == MPP_ERR_PROTECTED) {
            result.outcome = ReadOutcome::Protected;
            result.message = "the document is protected by a password";
        } else if (opened != MPP_OK) {
            result.outcome = ReadOutcome::FilterFailure;
            result.message = "the filter refused the file (" + std::to_string(opened) + ")";
        } else if (options.sink != nullptr) {
            // The last field is empty unless a later version also wrote the file. With "Project
            // 2007" and "Microsoft Project 98" it reads "saved by Project 2007; read from the
            // Microsoft Project 98 copy it also holds".
            sink.BeginDocument({path, result.formatName, result.fileType,
                                result.laterVersion.empty()
                                    ? std::string()
                                    : "saved by " + result.laterVersion + "; read from the " +
                                          result.formatName + " copy it also holds"});
            DriveOptions drive;
            drive.restoreSaveBlock = options.restoreSaveBlock;
            drive.alterBlock = options.alterBlock;
            drive.maxCalls = options.maxCalls;
            std::string stopped;
            if (DriveDocument(session, assembler, drive, stopped)) {
                // The damage is known once every stream has been read.
                auto all = AllDamage(directoryDamage, handles);
                const std::vector<StreamDamage> &passed = assembler.RecordsPassedOver();
                all.insert(all.end(), passed.begin(), passed.end());
                // Damage is told before EndDocument, while the document is still open to the sink.
                // A drive that stops early reaches neither call.
                if (!all.empty()) sink.NoteDamage(all);
                sink.EndDocument();
            } else {
                result.outcome = ReadOutcome::FilterFailure;
                result.message = stopped;
            }
        }
        // Reached after a refused open as well as after a successful one.
        session.Close(handles.Root());
    }
    result.problems = assembler.Problems();
    // The records the filter passed over; ReadCompound puts the streams'
    // damage before them.
    result.damaged = assembler.RecordsPassedOver();
    return true;
}

}  // namespace

ReadResult ReadCompound(CompoundFile file, const std::string &path, const ReadOptions &options) {
    ReadResult result;
    // Must come before DecideFileType, which dereferences the root.
    if (Unusable(file, nullptr, result)) return result;
    const FileTypeDecision decision = DecideFileType(*file.root);
    if (Unusable(file, &decision, result)) return result;
    // The second check let only a readable type through, so this is the case of both copies: "
    // 1" beside "   112" gives the Project 98 type with `laterVersion` "Project 2007".
    if (!decision.laterVersionStorage.empty())
        result.laterVersion = LaterVersionName(decision.laterVersionStorage);
    result.fileType = decision.fileType;
    result.formatName = FormatName(decision.fileType);

    std::string error;
    std::unique_ptr<FilterLibrary> loaded;
    if (options.loadedFilter == nullptr) loaded = FilterLibrary::Load(options.filterLibrary, error);
    // Borrowed in either case: the caller owns `loadedFilter`, and `loaded` keeps a library opened
    // here alive until this function returns.
    const FilterLibrary *library = options.loadedFilter != nullptr ? options.loadedFilter : loaded.get();
    if (library == nullptr) {
        result.outcome = ReadOutcome::FilterFailure;
        result.message = error;
        return result;
    }
    const std::vector<StreamDamage> directoryDamage = std::move(file.damage);
    std::vector<Property> companyAndManager;
    // Has to be read before the root moves into the handle table. These reads bypass the table, so
    // they are not in its counts.
    if (options.sink != nullptr) companyAndManager = CompanyAndManager(*file.root);
    HandleTable handles(std::move(file.root));
    handles.faults = options.faults;
    // On false the result goes back with the failure alone, without the handle figures below.
    if (!ReadDocument(*library, handles, directoryDamage, std::move(companyAndManager), path, options, result))
        return result;
    result.opens = handles.Opens();
    // Counted after the session is closed and destroyed, so what is still live was never released
    // by the filter.
    result.unreleasedHandles = handles.LiveHandles();
    result.badCloses = handles.BadCloses();
    // Set aside because the next assignment overwrites `result.damaged`. With directory damage A,
    // stream damage B and A, and passed-over record R, the final list is A, B, R, the order the
    // sink was given.
    std::vector<StreamDamage> passedOver = std::move(result.damaged);
    result.damaged = AllDamage(directoryDamage, handles);
    result.damaged.insert(result.damaged.end(), passedOver.begin(), passedOver.end());
    result.readCalls = handles.ReadCalls();
    result.readExtent = handles.ReadExtent();
    return result;
}

}  // namespace mpphost
