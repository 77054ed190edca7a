// A branding module for the start-up tests: the strings of the default
// module, and a start dialog that answers the number in the environment
// variable VARNEX_TEST_SPLASH without showing anything, and an about box that
// answers the length of the language sign it was given. Built a second time
// without exports, for a module that lacks them.
#include <QtGlobal>

#include <cstdint>

#ifndef VARNEX_TEST_BRANDING_SILENT
namespace {
std::intptr_t g_languageSignLength = 0;
}

extern "C" {

__attribute__((visibility("default"))) std::intptr_t Init(const char16_t *languageSign)
{
    g_languageSignLength = 0;
    while (languageSign && languageSign[g_languageSignLength])
        ++g_languageSignLength;
    return 1;
}

__attribute__((visibility("default"))) std::intptr_t ShowSplash()
{
    return qEnvironmentVariableIntValue("VARNEX_TEST_SPLASH");
}

__attribute__((visibility("default"))) std::intptr_t ShowInfo()
{
    return g_languageSignLength;
}

}
#endif
