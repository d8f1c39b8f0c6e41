// Messages of the libraries below the host (GLib, libgsf), kept by the host
// instead of being printed, so that they never mix with a tool's output;
// the host's own damage report says what a reader needs.
#pragma once

#include <string>
#include <vector>

namespace mpphost {

// Prepares libgsf once per process and routes GLib's messages here.
void InitGsf();

const std::vector<std::string> &LibraryMessages();
void ClearLibraryMessages();

}  // namespace mpphost
