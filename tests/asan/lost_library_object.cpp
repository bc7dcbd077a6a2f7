// An object that our code asks a library to make and then loses, which the leak sanitizer must report: the frames
// above its allocation are the library's, so a line that names the library hides it, where a line that names what the
// library keeps of its own leaves it seen. The test passes on the report (see CMakeLists.txt).

#include <fontconfig/fontconfig.h>

namespace {

FcPattern* volatile g_kept = nullptr;

// The loss, by a name that the report shows: a font pattern that is never destroyed.
__attribute__((noinline)) void loseFontPattern()
{
    g_kept = FcPatternCreate();
    g_kept = nullptr;
}

} // namespace

int main()
{
    loseFontPattern();
    return 0;
}
