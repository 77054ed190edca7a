// A branding module for the start-up tests: the strings of the default
// module, and a start dialog that answers the number in the environment
// variable VARNEX_TEST_SPLASH without showing anything. Built a second time
// without exports, for a module that lacks them.
#include <QtGlobal>

#include <cstdint>

#ifndef VARNEX_TEST_BRANDING_SILENT
extern "C" {

__attribute__((visibility("default"))) std::intptr_t Init(const char16_t *)
{
    return 1;
}

__attribute__((visibility("default"))) std::intptr_t ShowSplash()
{
    return qEnvironmentVariableIntValue("VARNEX_TEST_SPLASH");
}

__attribute__((visibility("default"))) std::intptr_t ShowInfo()
{
    return 1;
}

}
#endif
