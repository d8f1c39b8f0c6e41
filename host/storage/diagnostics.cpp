/*
 * Gathers GLib log messages in one process-wide list, which the handler installed by InitGsf
 * appends to and the two accessors read or empty.
 */
#include "storage/diagnostics.h"

#include <glib.h>
#include <gsf/gsf-utils.h>

#include <mutex>

namespace mpphost {
namespace {

std::vector<std::string> &Messages() {
    static std::vector<std::string> messages;
    return messages;
}

void KeepMessage(const gchar *domain, GLogLevelFlags /*level*/, const gchar *message,
                 gpointer /*data*/) {
    // Domain "GLib" with message "x" is kept as "GLib: x"; a null domain adds no prefix.
    std::string text = domain != nullptr ? std::string(domain) + ": " : std::string();
    text += message != nullptr ? message : "";
    Messages().push_back(std::move(text));
}

}  // namespace

void InitGsf() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Set before gsf_init, so that anything logged during initialisation is kept too.
        g_log_set_default_handler(&KeepMessage, nullptr);
        gsf_init();
    });
}

// The reference is to the live list: later messages appear in it, and clearing empties it.
const std::vector<std::string> &LibraryMessages() { return Messages(); }
void ClearLibraryMessages() { Messages().clear(); }

}  // namespace mpphost
