#pragma once
// The rooms of a Raumplaner export: ParseXml reads the file's text (see
// CImportElektroplusSettings::LoadFileText) into the list.
//
// The file: root "content", a "header" whose company, program and version
// must be "ELEKTRO+", "Raumplaner" and "1.0.16e" (else the user is asked),
// then "room" elements (id, name) with "item" elements (value, name).
// Every refusal is shown through the platform prompt; the list is then as it
// was before. Lines of device kinds the import does not know are kept (type
// 0) and told in one message per file: the first few kinds and how many more.

#include "exchange/raumplanerroom.h"

#include <QString>

#include <vector>

class CRaumplanerRoomList
{
public:
    // False after a message (no "content" or "header", a version the user
    // does not want to import): the rooms are unchanged.
    bool ParseXml(const QString &text);
    void ClearRooms() { m_rooms.clear(); }

    std::vector<RaumplanerRoom> &Rooms() { return m_rooms; }
    const std::vector<RaumplanerRoom> &Rooms() const { return m_rooms; }

    // The device type of a file's device-kind text (exact comparison); 0 for none.
    static std::int32_t TypeOfName(const QString &name);

private:
    std::vector<RaumplanerRoom> m_rooms;
};
