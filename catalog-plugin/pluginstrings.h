#pragma once
// The catalog plug-in's texts by string id, and its program-fault report.
//
// Code asks `varnex::GetString(id)`; until the plug-in installs its lookup
// (string table of its language module, then the host's translation under
// section "String"), the built-in German texts answer: the string table of
// resource module "Varnex" (resources/strings.vrc), compiled into the
// catalog model library.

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

// Ids of this string table (resources/strings.vrc); the dialogs' own are in gui/.
enum StringId {
    IdDeviceNotInProgramme = 4000,
    IdDeviceNotForOrientation = 4001,
    IdDeviceError = 4002,
    IdCovered = 4003,
    IdInsertCovered = 4015,
    IdCoversGangs = 4021,
    IdReplace = 4022,
    IdError = 4025,
    IdQuantityNegative = 4026,
    IdQuantityZero = 4027,
    IdCompleteDeviceUpper = 4030,
    IdCompleteDeviceLower = 4031,
    IdCompleteDevice = 4032,
    IdStillErrors = 4033,
    IdTabConfigurator = 4034,
    IdTabSingleParts = 4035,
    IdTabSettings = 4036,
    IdSinglePart = 4038,
    IdOptionUnknown = 4039,
    IdEmpty = 4040,
    IdDeviceTextUnknown = 4041,
    IdVertical = 4042,
    IdHorizontal = 4043,
    IdOneGang = 4044,
    IdGangs = 4045,
    IdCombination = 4046,
    IdWithoutFrame = 4047,
    IdOptionSetAutomatically = 4048,
    IdOptionRejected = 4049,
    IdSettingsMissing = 4050,
    IdSettingsWrong = 4051,
    IdIntegratedFrame = 4059,
    IdCatalogUnreadable = 4060,
};

}  // namespace varnex
