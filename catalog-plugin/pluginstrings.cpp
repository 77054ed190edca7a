#include "catalog-plugin/pluginstrings.h"

#include "platform/prompt.h"
#include "platform/stringformat.h"

#include <map>

namespace varnex {

namespace {

// Kept sorted by id. 4060 is this plug-in's own: the report of a missing or
// unreadable catalog file.
const std::map<int, const char16_t *> kBuiltin = {
    {4000, u"Fehler: Geraet '%s' in diesem Schalterprogramm nicht moeglich"},
    {4001, u"Fehler: Geraet '%s' wegen Ausrichtung oder Extras nicht moeglich"},
    {4002, u"Fehler: Geraet '%s'"},
    {4003, u"belegt"},
    {4004, u"Art-Nr"},
    {4005, u"Beschreibung"},
    {4006, u"Programm/Farbe"},
    {4007, u"E-Preis"},
    {4015, u"Dieser Einsatz ist belegt. Bearbeiten Sie den zugehoerigen Haupteinsatz !"},
    {4016, u"Programm"},
    {4017, u"Einsatz-Farbe"},
    {4018, u"Rahmen-Farbe"},
    {4019, u"Preis"},
    {4021, u"Belegt %d Dosen!"},
    {4022, u"Ersetzen"},
    {4023, u"RG"},
    {4025, u"Fehler"},
    {4026, u"Menge kleiner '0' nicht moeglich!"},
    {4027, u"Wirklich mit Menge '0' speichern ?"},
    {4030, u"Komplett-"},
    {4031, u"geraet"},
    {4032, u"Komplettgeraet"},
    {4033, u"Es sind noch Fehler enthalten!"},
    {4034, u"Konfigurator"},
    {4035, u"  Katalog-Einzelteile   "},
    {4036, u"      Einstellungen     "},
    {4037, u"Anzahl"},
    {4038, u"Einzelteil"},
    {4039, u"Eigenschaft nicht ermittelbar"},
    {4040, u"Leer"},
    {4041, u"Geraetetext nicht ermittelbar"},
    {4042, u"senkrecht"},
    {4043, u"waagerecht"},
    {4044, u"1-fach"},
    {4045, u"%d-fach"},
    {4046, u"Kombination"},
    {4047, u"Ohne Rahmen!"},
    {4048, u"NEU GESETZT"},
    {4049, u"NICHT SETZBAR"},
    {4050, u"Datei mit den Benutzer-Einstellungen kann nicht geoeffnet werden!\nStandardwerte werden jetzt verwendet."},
    {4051, u"Fehlerhafte Datei '%s'!\nTrotzdem laden? (Es koennen Fehler auftreten!)"},
    {4059, u"Geraet mit integriertem Rahmen"},
    {4060, u"Katalogdatei '%s' fehlt oder kann nicht gelesen werden!\nDer Konfigurator arbeitet ohne Katalogdaten."},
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

void ErrorMessage(QStringView source, int line)
{
    platform::showMessage(platform::sformat(u"Error: File:%s, Line:%d", source, line), platform::PromptIcon::Error);
}

}  // namespace varnex
