#pragma once
// The main program's texts by string id.
//
// The texts live in the program's string table, resource module "VarnexExe"
// (core/resources/strings.vrc, its names in "core/resources/stringids.h"),
// which the program and the tests that show texts link in (library
// varnex_exe_strings). The application
// installs its lookup at start (the string table of its language bundle or
// the built-in one, then the translation table's section "String"); until
// then the built-in string table answers.

#include <QString>

#include <functional>

// The built-in text of a string id; empty for an unknown id or when the
// program's resources are not linked in.
QString BuiltinString(int id);

QString GetString(int id);
// Installed by the application at start; an empty function restores the built-in texts.
void SetStringLookup(std::function<QString(int)> lookup);
