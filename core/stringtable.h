#pragma once
// The main program's texts by string id.
//
// Code asks `GetString(id)`; until the application installs its resource
// lookup (string table of the language module, then the translation table's
// section "String"), the built-in German texts answer.

#include <QString>

#include <functional>

// The built-in German text of a string id; empty for an unknown id.
QString BuiltinString(int id);

QString GetString(int id);
// Installed by the application at start; an empty function restores the built-in texts.
void SetStringLookup(std::function<QString(int)> lookup);
