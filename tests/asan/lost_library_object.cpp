// Objects that our code asks a library to make and then loses, which the leak sanitizer must report: the frames above
// their allocation are the library's, so a line that names the library hides them, where a line that names what the
// library keeps of its own leaves them seen. The test passes on the report (see CMakeLists.txt).

#include <fontconfig/fontconfig.h>
#include <sphinxbase/jsgf.h>

#include <cstdio>
#include <string>

namespace {

FcPattern* volatile g_pattern = nullptr;
jsgf_t* volatile g_grammar = nullptr;

// The losses, by names that the reports show: a font pattern and a speech grammar, never freed.
__attribute__((noinline)) void loseFontPattern()
{
    g_pattern = FcPatternCreate();
    g_pattern = nullptr;
}

__attribute__((noinline)) void loseSpeechGrammar()
{
    g_grammar = jsgf_parse_string("#JSGF V1.0; grammar lost; public <word> = lost;", nullptr);
    g_grammar = nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "font-pattern")
        loseFontPattern();
    else if (what == "speech-grammar")
        loseSpeechGrammar();
    else {
        std::printf("usage: %s font-pattern | speech-grammar\n", argv[0]);
        return 1;
    }
    return 0;
}
