#include "core/stringtable.h"

#include <map>

namespace {

// Kept sorted by id.
const std::map<int, const char16_t *> kBuiltin = {
    {4004, u"Fehler: PlugIn '%s' konnte nicht geladen werden!"},
    {4008, u"Hersteller"},
    {4009, u"RG"},
    {4010, u"Einkaufspreis"},
    {4011, u"Verkaufspreis"},
    {4012, u"Listenpreis"},
    {4014, u"Keine Preisbasis ausgewaehlt!"},
    {4023, u"Fehler: Datei: '%s' kann nicht geoeffnet werden!"},
    {4024, u"Fehlerhafte Datei '%s'!\nTrotzdem laden (Es koennen Fehler auftreten!)"},
    {4026, u"Fehler"},
    {4028, u"Programmfehler: Datei:%s, Zeile:%s"},
    {4029, u"In den geladenen Modulen wurden neue Rabattgruppen gefunden. "
           u"Bitte im nachfolgenden Dialog die Kalkulationsfaktoren einstellen!"},
    {4030, u"Fehler: Datei ist fehlerhaft!"},
    {4031, u"Fehler: Datei ist keine Projektdatei!"},
    {4032, u"Fehler: Die Datei hat die Version %d.\nBitte verwenden Sie eine neuere Programmversion!"},
    {4033, u"Fehler: Die CRC-Ueberpruefung hat Fehler in der Datei festgestellt!\nSoll die Datei trotzdem geoeffnet werden?"},
    {4035, u"Projekt enthaelt Fehler und kann somit keine Einzelteile anzeigen"},
    {4041, u"Stk."},
    {4042, u"m"},
    {4043, u"Std."},
    {4044, u"Rolle"},
    {4045, u"Pack"},
    {4060, u"ohne Preis"},
    {4061, u"Maximiert"},
    {4062, u"Normal"},
    {4063, u"640 x 480 Pixel"},
    {4064, u"800 x 600 Pixel"},
    {4065, u"1024 x 768 Pixel"},
    {4066, u"1280 x 1024 Pixel"},
    {4067, u"1600 x 1200 Pixel"},
    {4068, u"Fehler beim Laden des Projekts! Eventuell falsche Dateiversion."},
};

std::function<QString(int)> g_lookup;

}  // namespace

QString BuiltinString(int id)
{
    const auto it = kBuiltin.find(id);
    return it == kBuiltin.end() ? QString() : QString::fromUtf16(it->second);
}

QString GetString(int id)
{
    return g_lookup ? g_lookup(id) : BuiltinString(id);
}

void SetStringLookup(std::function<QString(int)> lookup)
{
    g_lookup = std::move(lookup);
}
