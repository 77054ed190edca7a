/*
 * Parses a Raumplaner export with CXmlDocument. It finds and enters "content", finds "header" and
 * checks its three attributes, asking the user when they differ. Then it walks each "room" and its
 * "item" elements into a fresh vector. That vector replaces m_rooms only at the end, so every
 * early return keeps the old list. Kinds are matched by exact name; names missing from the table
 * are gathered during the walk and reported in one message after the list is replaced.
 */
#include "exchange/raumplanerroomlist.h"

#include "core/xmldocument.h"
#include "platform/prompt.h"
#include "platform/stringformat.h"

#include <QSet>

namespace {

constexpr char16_t kCompany[] = u"ELEKTRO+";
constexpr char16_t kProgram[] = u"Raumplaner";
constexpr char16_t kVersion[] = u"1.0.16e";

struct DeviceName
{
    const char16_t *Name;
    std::int32_t Type;
};

// Compared exactly, so a difference in case or spacing gives type 0.
const DeviceName kDeviceNames[] = {
    {u"Schalter", RaumplanerSwitch},
    {u"Steckdosen", RaumplanerPowerOutlet},
    {u"Telefonsteckdosen", RaumplanerTelephone},
    {u"Antennensteckdosen", RaumplanerAntenna},
    {u"Leuchten", RaumplanerLamp},
};

// The unknown kinds a message names; a file may hold thousands.
constexpr qsizetype kUnknownKindsShown = 5;

// One message for all unknown device kinds of a file: the first few, in the
// order they came, and how many there are in all.
void tellUnknownKinds(const QStringList &first, qsizetype count)
{
    // Without unknown kinds nothing is shown.
    if (count == 0)
        return;
    if (count == 1) {
        platform::showMessage(QStringLiteral("Unbekannter Gerätetyp:\n") + first.front());
        return;
    }
    QString text = QStringLiteral("Unbekannte Gerätetypen:\n") + first.join(u'\n');
    // `count` is the number of distinct unknown names. For example, 8 kinds show the first 5 and
    // "und 3 weitere".
    if (count > first.size())
        text += platform::sformat(u"\nund %d weitere", int(count - first.size()));
    platform::showMessage(text);
}

bool headerAccepted(const CXmlDocument &xml)
{
    const QString company = xml.GetCurrentAttribute(u"company");
    const QString program = xml.GetCurrentAttribute(u"program");
    const QString version = xml.GetCurrentAttribute(u"version");
    if (company == kCompany && program == kProgram && version == kVersion)
        return true;
    const QString question = QStringLiteral("Die Datei entspricht nicht den Vorgaben!\n\n")
        + QStringLiteral("Der Import ist ausgelegt für:\n")
        + QStringLiteral("Hersteller:ELEKTRO+ Programm:Raumplaner Version:1.0.16e\n\n")
        + QStringLiteral("In der zu importierenden Datei stehen folgende Informationen:\n")
        + QStringLiteral("Hersteller:") + company + QStringLiteral(" Programm:") + program
        + QStringLiteral(" Version:") + version + QStringLiteral("\n\n") + QStringLiteral("Trotzdem importieren?");
    // Any answer other than Yes refuses the file.
    return platform::prompt().ask(question, QString(), platform::PromptButtons::YesNo,
                                  platform::PromptIcon::Question)
        == platform::AnswerYes;
}

}  // namespace

std::int32_t CRaumplanerRoomList::TypeOfName(const QString &name)
{
    for (const DeviceName &entry : kDeviceNames)
        if (name == entry.Name)
            return entry.Type;
    return RaumplanerNone;
}

bool CRaumplanerRoomList::ParseXml(const QString &text)
{
    CXmlDocument xml;
    xml.SetDocument(text);
    if (!xml.FindElement(u"content")) {
        platform::showMessage(QStringLiteral("Kein Abschnitt 'Content' in XML-Datei"));
        return false;
    }
    xml.EnterElement();
    if (!xml.FindElement(u"header")) {
        platform::showMessage(QStringLiteral("Kein Abschnitt 'Header' in XML-Datei"));
        return false;
    }
    if (!headerAccepted(xml))
        return false;

    // Unknown device kinds are told once per file, each kind once.
    QStringList unknownFirst;
    QSet<QString> unknownSeen;
    std::vector<RaumplanerRoom> rooms;
    while (xml.FindElement(u"room")) {
        RaumplanerRoom room;
        // Goes through LeadingInt32, so a missing or non-numeric id becomes 0.
        room.Id = LeadingInt32(xml.GetCurrentAttribute(u"id"));
        room.Name = xml.GetCurrentAttribute(u"name");
        xml.EnterElement();
        while (xml.FindElement(u"item")) {
            const std::int32_t value = LeadingInt32(xml.GetCurrentAttribute(u"value"));
            // A value of 0, missing or not a number, drops the line; negative values are kept.
            if (value == 0)
                continue;
            RaumplanerItem item;
            item.Quantity = value;
            item.Name = xml.GetCurrentAttribute(u"name");
            item.Type = TypeOfName(item.Name);
            // Lines of unknown kind are kept with type 0. The set counts each name once; only the
            // first five names, in file order, are kept for the text.
            if (item.Type == RaumplanerNone && !unknownSeen.contains(item.Name)) {
                unknownSeen.insert(item.Name);
                if (unknownFirst.size() < kUnknownKindsShown)
                    unknownFirst.append(item.Name);
            }
            room.Items.push_back(std::move(item));
        }
        // Returns to the level of the rooms so the next search finds the next room.
        xml.LeaveElement();
        rooms.push_back(std::move(room));
    }
    m_rooms = std::move(rooms);
    tellUnknownKinds(unknownFirst, unknownSeen.size());
    return true;
}
