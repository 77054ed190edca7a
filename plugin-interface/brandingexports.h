#pragma once
// The branding module "<program>.so" beside the program: its three exports,
// looked up by name each time they are needed. Every word is an intptr_t and
// the C calling convention applies. The module's strings (folder and file
// names), bitmap 101 and icon 1 are its built-in resources, module name
// "Branding" (platform::ResourceModule), readable while it is loaded.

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

enum SplashAnswer : std::intptr_t { SplashNewProject = 10, SplashOpenProject = 11, SplashQuit = 12 };

// The numbers of the module's strings, bitmap and icon.
enum BrandingString : int {
    ProjectsFolder = 2,
    TemplatesFolder = 3,
    PlugInFolder = 4,
    ProgramDataFolder = 5,
    FormListFile = 6,
    PriceSettingsFile = 7,
    CatalogPlugIn = 8,
    TitlePlugIn = 9,
    TextLinePlugIn = 10,
    GeneralSettingsFile = 11,
    ProductName = 12,
    FreePositionPlugIn = 13,
    DesignerProgram = 14,
};
inline constexpr int BrandingBitmap = 101;
inline constexpr int BrandingIcon = 1;

}  // namespace branding
