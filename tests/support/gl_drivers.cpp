/*
 * Collects the loaded objects whose names end in _dri.so, then reopens each. RTLD_NOLOAD brings in
 * nothing new, and RTLD_NODELETE makes later closes leave the driver mapped. A driver loaded after
 * the call is not covered.
 */
#include "tests/support/gl_drivers.h"

#include <string>
#include <vector>

#include <dlfcn.h>
#include <link.h>

namespace test_support {

void keepGlDriversLoaded()
{
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* object, size_t, void* found) {
            const std::string path = object->dlpi_name;
            const std::string suffix = "_dri.so";
            if (path.size() > suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
                static_cast<std::vector<std::string>*>(found)->push_back(path);
            return 0;
        },
        &drivers);
    // Not within the walk, which holds a lock of the loader's.
    for (const std::string& driver : drivers)
        dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace test_support
