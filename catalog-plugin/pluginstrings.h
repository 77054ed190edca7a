#pragma once
// The catalog plug-in's texts by string id, and its program-fault report.
//
// Code asks `varnex::GetString(id)`; until the plug-in installs its lookup
// (string table of its language module, then the host's translation under
// section "String"), the built-in German texts answer: the string table of
// resource module "Varnex" (resources/strings.vrc, its names in
// "catalog-plugin/resources/stringids.h"), compiled into the catalog model library.

#include <QString>
#include <QStringView>

#include <functional>

namespace varnex {

// The built-in German text of a string id; empty for an unknown id.
QString BuiltinString(int id);

QString GetString(int id);
// Installed by the plug-in at start; an empty function restores the built-in texts.
void SetStringLookup(std::function<QString(int)> lookup);

// The plug-in's program-fault report "Error: File:%s, Line:%d" (stop icon)
// through the prompt; `source` names the source file ("Kombination", ...).
void ErrorMessage(QStringView source, int line);

}  // namespace varnex
