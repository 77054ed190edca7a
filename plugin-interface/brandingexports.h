#pragma once
// The branding module "<program>.so" beside the program: its three exports,
// looked up by name each time they are needed. Every word is an intptr_t and
// the C calling convention applies. The module's strings (folder and file
// names), bitmap and icon are its built-in resources, module name "Branding"
// (platform::ResourceModule), readable while it is loaded; their ids are
// named in plugin-interface/brandingids.h.

#include "plugin-interface/brandingids.h"

#include <cstdint>

extern "C" {
// The language sign (the setting "%language_sign"), NUL-terminated UTF-16; the result is ignored.
using BrandingInitFunction = std::intptr_t (*)(const char16_t *languageSign);
// The start dialog's answer: 10 new project, 11 open a project, 12 quit; 0 or any other value means nothing.
using BrandingShowSplashFunction = std::intptr_t (*)();
// The about box; the result is ignored.
using BrandingShowInfoFunction = std::intptr_t (*)();
}

namespace branding {

inline constexpr char InitExport[] = "Init";
inline constexpr char ShowSplashExport[] = "ShowSplash";
inline constexpr char ShowInfoExport[] = "ShowInfo";
inline constexpr char ResourceModuleName[] = "Branding";

// The start dialog's answers are the ids of its buttons.
enum SplashAnswer : std::intptr_t {
    SplashNewProject = IDC_NEW_PROJECT,
    SplashOpenProject = IDC_OPEN_PROJECT,
    SplashQuit = IDC_QUIT,
};

}  // namespace branding
