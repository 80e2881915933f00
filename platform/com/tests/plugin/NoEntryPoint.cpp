#include <QtGlobal>

// A valid shared library that exports something other than the factory entry point.
extern "C" Q_DECL_EXPORT int TestLibraryVersion()
{
    return 1;
}
