/*
 * Bridges the filter's plain function calls to the virtual methods of a listener. Install puts one
 * free function into each slot, and when the filter calls it, the function turns the first user
 * word back into a listener and forwards the arguments unchanged. The listener keeps no link to
 * the table, so the session must be given the UserWord of the same listener that the calls are
 * meant for. The second user word is ignored throughout.
 */
#include "output/output_listener.h"

namespace mpphost {
namespace {

// Reverses UserWord, which stores the address as an OutputListener pointer. The word must come
// from there: a derived object's address cast directly could differ under multiple inheritance,
// and null is not checked.
OutputListener &Of(MppUserWord user) { return *reinterpret_cast<OutputListener *>(user); }

void AppendChar(uint16_t c, MppUserWord u, MppUserWord) { Of(u).AppendChar(c); }
void EndCell(uint16_t code, MppUserWord u, MppUserWord) { Of(u).EndCell(code); }
// The one routine here that returns a value; the listener's answer goes straight back to the
// filter.
int16_t SignalBreak(uint16_t kind, uint16_t zero, MppUserWord u, MppUserWord) {
    return Of(u).SignalBreak(kind, zero);
}
void BeginValueCell(const void *value, MppUserWord u, MppUserWord) { Of(u).BeginValueCell(value); }
void BeginFieldList(MppUserWord u, MppUserWord) { Of(u).BeginFieldList(); }
void DefineField(const void *field, MppUserWord u, MppUserWord) { Of(u).DefineField(field); }
void DescribeField(const MppFieldDescription *description, MppUserWord u, MppUserWord) {
    Of(u).DescribeField(description);
}
void ShownForm(const MppShownForm *form, MppUserWord u, MppUserWord) { Of(u).ShownForm(form); }
void ProjectSettings(const MppProjectSettings *settings, MppUserWord u, MppUserWord) {
    Of(u).ReceiveProjectSettings(settings);
}
void Calendar(const MppCalendar *calendar, MppUserWord u, MppUserWord) {
    Of(u).ReceiveCalendar(calendar);
}
void PassedOver(const MppPassedOver *notice, MppUserWord u, MppUserWord) { Of(u).PassedOver(notice); }
void EndFieldList(MppUserWord u, MppUserWord) { Of(u).EndFieldList(); }
void StartSection(uint16_t kind, uint16_t a, uint32_t b, MppUserWord u, MppUserWord) {
    Of(u).StartSection(kind, a, b);
}
void SetSectionName(const char *name, MppUserWord u, MppUserWord) { Of(u).SetSectionName(name); }
void Abort(uint16_t code, MppUserWord u, MppUserWord) { Of(u).Abort(code); }
void BeginProperty(uint32_t kind, uint32_t id, const uint32_t *idAddress, MppUserWord u,
                   MppUserWord) {
    Of(u).BeginProperty(kind, id, idAddress);
}
void EndProperty(uint32_t kind, int32_t minusOne, MppUserWord u, MppUserWord) {
    Of(u).EndProperty(kind, minusOne);
}
void SetPropertyCharSet(uint32_t charSet, MppUserWord u, MppUserWord) {
    Of(u).SetPropertyCharSet(charSet);
}
void PutStringById(uint32_t id, MppUserWord u, MppUserWord) { Of(u).PutStringById(id); }
void SetAttribute(uint32_t code, uint32_t a, uint32_t b, uint32_t c, MppUserWord u, MppUserWord) {
    Of(u).SetAttribute(code, a, b, c);
}
void BeginTextCell(MppUserWord u, MppUserWord) { Of(u).BeginTextCell(); }
void SetDocumentCharSet(uint32_t charSet, uint32_t a, uint32_t b, MppUserWord u, MppUserWord) {
    Of(u).SetDocumentCharSet(charSet, a, b);
}

}  // namespace

// Sets 17 slots for every listener and up to five more on request. Slots that are not requested
// are left as they were, not cleared, so a table used before keeps its earlier optional routines.
void OutputListener::Install(OutputTable &table) {
    // The mpphost:: prefix is needed because a bare AppendChar would name the member function
    // inside this class. Set casts the pointer to a common type, so a routine whose parameters do
    // not fit its slot still compiles.
    table.Set(MPP_SO_APPEND_CHAR, &mpphost::AppendChar);
    table.Set(MPP_SO_END_CELL, &mpphost::EndCell);
    table.Set(MPP_SO_SIGNAL_BREAK, &mpphost::SignalBreak);
    table.Set(MPP_SO_BEGIN_VALUE_CELL, &mpphost::BeginValueCell);
    table.Set(MPP_SO_BEGIN_FIELD_LIST, &mpphost::BeginFieldList);
    table.Set(MPP_SO_DEFINE_FIELD, &mpphost::DefineField);
    table.Set(MPP_SO_END_FIELD_LIST, &mpphost::EndFieldList);
    table.Set(MPP_SO_START_SECTION, &mpphost::StartSection);
    table.Set(MPP_SO_SET_SECTION_NAME, &mpphost::SetSectionName);
    table.Set(MPP_SO_ABORT, &mpphost::Abort);
    table.Set(MPP_SO_BEGIN_PROPERTY, &mpphost::BeginProperty);
    table.Set(MPP_SO_END_PROPERTY, &mpphost::EndProperty);
    table.Set(MPP_SO_SET_PROPERTY_CHARSET, &mpphost::SetPropertyCharSet);
    table.Set(MPP_SO_PUT_STRING_BY_ID, &mpphost::PutStringById);
    table.Set(MPP_SO_SET_ATTRIBUTE, &mpphost::SetAttribute);
    table.Set(MPP_SO_BEGIN_TEXT_CELL, &mpphost::BeginTextCell);
    table.Set(MPP_SO_SET_DOCUMENT_CHARSET, &mpphost::SetDocumentCharSet);
    // The Takes methods are asked only now, so a setting behind them, such as Recorder's
    // recordsDescriptions, must be made before Install; changing it later does not alter the
    // table.
    if (TakesFieldDescriptions()) table.Set(MPP_SO_DESCRIBE_FIELD, &mpphost::DescribeField);
    if (TakesShownForms()) table.Set(MPP_SO_SHOWN_FORM, &mpphost::ShownForm);
    // Settings and calendars share one answer, so these two slots are set together or not at all.
    if (TakesProjectSettings()) {
        table.Set(MPP_SO_PROJECT_SETTINGS, &mpphost::ProjectSettings);
        table.Set(MPP_SO_CALENDAR, &mpphost::Calendar);
    }
    if (TakesPassedOver()) table.Set(MPP_SO_PASSED_OVER, &mpphost::PassedOver);
}

}  // namespace mpphost
