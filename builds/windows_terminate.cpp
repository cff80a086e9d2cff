// An exception that nothing catches ends the process as abort does. The runtime's own handler
// would first print the exception's type, which takes a name demangler of some 50 KB into every
// DLL; the game has no console to show it on.
#include <cstdlib>

namespace __gnu_cxx {

void __verbose_terminate_handler() {
    std::abort();
}

}  // namespace __gnu_cxx
