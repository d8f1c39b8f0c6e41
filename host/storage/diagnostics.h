// Messages of the libraries below the host (GLib, libgsf), kept by the host
// instead of being printed: a tool shows them when asked to.
#pragma once

#include <string>
#include <vector>

namespace mpphost {

// Prepares libgsf once per process and routes GLib's messages here.
void InitGsf();

const std::vector<std::string> &LibraryMessages();
void ClearLibraryMessages();

}  // namespace mpphost
