/*
 * Turns the result of a read into lines for a person and a status for the shell. Report writes a
 * line for each damaged stream, then one for the outcome if it is a failure, and returns the
 * matching status; ListObjects prints the opened objects separately. Both show storage and stream
 * paths through Quoted.
 */
#include "pipeline/report.h"

#include <cstdio>

namespace mppdump {
namespace {

// Names hold leading blanks and control characters: show them exactly.
std::string Quoted(const std::string &name) {
    std::string out = "\"";
    for (unsigned char c : name) {
        // The unsigned char keeps bytes from 0x80 up from comparing as negative, so UTF-8 text
        // passes through unchanged. Byte 1 comes out as \x01, with two hex digits whatever its
        // value.
        if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            // Escaping the backslash too keeps a name that really holds the characters \x01 apart
            // from one that holds the control byte.
            if (c == '"' || c == '\\') out += '\\';
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// One line for a stream that could not be read in full.
void ReportDamage(const std::string &path, const mpphost::StreamDamage &damage,
                  std::ostream &err) {
    err << "mppdump: " << path << ": damaged: ";
    // This damage concerns the whole file, so it is told before any stream path is written. Each
    // case from here on ends its line and returns, so their order decides which one is told when
    // several hold.
    if (damage.tablesTruncated) {
        err << "the compound file ends before its own tables do (it was cut short); the storages "
               "and streams they list past its end are missing\n";
        return;
    }
    err << Quoted(damage.path);
    if (damage.PassedOver()) {
        const std::size_t count = damage.passedPositions.size();
        // One position reads "at byte 512", two read "at bytes 512, 1024".
        err << ": " << count << " " << damage.passedEntity << " passed over (" << damage.passedReason
            << ") at " << (count == 1 ? "byte " : "bytes ");
        for (std::size_t k = 0; k < count; ++k) err << (k > 0 ? ", " : "") << damage.passedPositions[k];
        err << "\n";
        return;
    }
    if (damage.unreachable) {
        err << ", a directory entry no path from the root reaches, cannot be opened; whatever it "
               "holds is missing\n";
        return;
    }
    if (damage.unopenable) {
        err << " is listed but cannot be opened; whatever it holds is missing\n";
        return;
    }
    err << " could not be read past byte " << damage.readTo << " of " << damage.size;
    // The estimate is added only when it names a kind of record and a count above zero; otherwise
    // the line ends with the byte position.
    const mpphost::DamageLoss loss = mpphost::EstimateLoss(damage);
    if (!loss.entity.empty() && loss.records > 0)
        err << "; " << loss.records << " " << loss.entity << " may be missing";
    err << "\n";
}

}  // namespace

int Report(const std::string &path, const mpphost::ReadResult &result, std::ostream &err) {
    using mpphost::ReadOutcome;
    const std::string where = "mppdump: " + path + ": ";
    // Damage is told before the outcome is looked at, so a read that failed still names its
    // damaged streams.
    for (const mpphost::StreamDamage &damage : result.damaged) ReportDamage(path, damage, err);
    switch (result.outcome) {
        case ReadOutcome::Ok: break;
        case ReadOutcome::Unreadable:
            err << where << "cannot read the file: " << result.message << "\n";
            return kUnreadable;
        case ReadOutcome::NotCompound:
            err << where << "not a compound file, so not a Microsoft Project file\n";
            return kNotCompound;
        case ReadOutcome::DamagedCompound:
            err << where << "a damaged or truncated compound file, which cannot be opened: "
                << result.message << "\n";
            return kDamagedCompound;
        case ReadOutcome::NotProject:
            err << where
                << "a compound file, but it holds no Project 98 or Project 2000 schedule\n";
            return kNotProject;
        case ReadOutcome::LaterVersion:
            err << where << "saved by " << result.message
                << ", a later version of Microsoft Project, which this tool does not read\n";
            return kLaterVersion;
        case ReadOutcome::Protected:
            err << where << "the document is protected by a password and cannot be read\n";
            return kProtected;
        case ReadOutcome::FilterFailure:
            err << where << result.message << "\n";
            return kFilterFailure;
    }
    // Only a warning: the status stays that of the copy that was read.
    if (!result.laterVersion.empty())
        err << "mppdump: warning: " << path << " was saved by " << result.laterVersion
            << "; reading the " << result.formatName
            << " copy it also holds, which lacks what only the later version keeps\n";
    // Reached only for an Ok outcome, so a failure's own status takes precedence over kDamaged.
    return result.damaged.empty() ? kOk : kDamaged;
}

void ListObjects(const mpphost::ReadResult &result, std::ostream &out) {
    out << "\nObjects opened\n";
    for (const mpphost::OpenEvent &open : result.opens) {
        out << (open.storage ? "  storage " : "  stream  ") << Quoted(open.path);
        if (!open.found)
            out << "  (absent)";
        else if (!open.storage)
            out << "  " << open.size << " bytes";
        out << "\n";
    }
}

}  // namespace mppdump
