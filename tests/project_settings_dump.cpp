// Prints, as one JSON object, the project's settings a file gives a host
// that asks for them, in the names of the corpus's truth files, with the
// name of the calendar of the project's calendar's unique ID when the
// calendars that came hold it.
// usage: project_settings_dump FILE
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>

#include "loader/filter_library.h"
#include "reading/read_file.h"

namespace {

// Gathers what ReadFile hands over during the read; Json() is meant for afterwards, when the
// settings and the calendars are both in.
class SettingsSink : public mpphost::DocumentSink {
public:
    // A later call overwrites the settings of an earlier one; the count, printed as
    // "settings_calls", keeps a repeated or absent delivery visible.
    void SetProjectSettings(const mpphost::ProjectSettings &settings) override {
        settings_ = settings;
        ++calls_;
    }
    // All calendars are kept, because the one the project names is looked up only in Json(),
    // whichever arrives first.
    void AddCalendar(const mpphost::Calendar &calendar) override { calendars_.push_back(calendar); }
    // Nothing after the project is needed.
    bool TakesRecords(const mpphost::Section &section) override {
        return section.kind == mpphost::SectionKind::Project;
    }

    nlohmann::json Json() const {
        nlohmann::json out;
        out["settings_calls"] = calls_;
        // An empty text means the file gave no value and becomes null rather than "".
        auto orNull = [](const std::string &text) { return text.empty() ? nlohmann::json() : nlohmann::json(text); };
        // Minutes after midnight become a clock time: 545 gives "09:05" and 1440 gives "24:00". A
        // negative number means no value and becomes null.
        auto time = [](int minute) {
            if (minute < 0) return nlohmann::json();
            char text[16];
            std::snprintf(text, sizeof text, "%02d:%02d", minute / 60, minute % 60);
            return nlohmann::json(text);
        };
        const mpphost::ProjectSettings &s = settings_;
        out["minutes_per_day"] = s.minutesPerDay;
        out["minutes_per_week"] = s.minutesPerWeek;
        out["days_per_month"] = s.daysPerMonth;
        out["default_start_time"] = time(s.defaultStartMinute);
        out["default_finish_time"] = time(s.defaultFinishMinute);
        out["duration_format"] = s.durationFormat;
        out["work_format"] = s.workFormat;
        // Three states: negative is null, 1 is true, 0 is false.
        out["schedule_from_start"] = s.scheduleFromStart < 0 ? nlohmann::json() : nlohmann::json(s.scheduleFromStart == 1);
        out["currency_digits"] = s.currencyDigits < 0 ? nlohmann::json() : nlohmann::json(s.currencyDigits);
        out["currency_symbol"] = orNull(s.currencySymbol);
        out["start"] = orNull(s.start);
        out["finish"] = orNull(s.finish);
        out["creation_date"] = orNull(s.creation);
        out["last_saved"] = orNull(s.lastSaved);
        out["calendar_unique_id"] = s.calendarUniqueId < 0 ? nlohmann::json() : nlohmann::json(s.calendarUniqueId);
        out["calendars"] = calendars_.size();
        // Without a match the key "calendar_name" is left out, not set to null.
        for (const mpphost::Calendar &c : calendars_)
            if (c.uniqueId == s.calendarUniqueId) out["calendar_name"] = c.name;
        return out;
    }

private:
    mpphost::ProjectSettings settings_;
    std::vector<mpphost::Calendar> calendars_;
    int calls_ = 0;
};

}  // namespace

// Exit status 2 is wrong usage and 1 a failed read or one with problems; 0 needs a read without
// problems.
int main(int argc, char **argv) {
    if (argc != 2) {
        std::cerr << "usage: project_settings_dump FILE\n";
        return 2;
    }
    SettingsSink sink;
    mpphost::ReadOptions options;
    options.filterLibrary = mpphost::FilterLibrary::DefaultPath();
    options.sink = &sink;
    const mpphost::ReadResult result = mpphost::ReadFile(argv[1], options);
    if (result.outcome != mpphost::ReadOutcome::Ok) {
        std::cerr << argv[1] << ": " << result.message << "\n";
        return 1;
    }
    std::cout << sink.Json().dump() << "\n";
    // The JSON is already printed here, so a caller can get a full object together with status 1.
    return result.problems.empty() ? 0 : 1;
}
