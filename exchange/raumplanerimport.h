#pragma once
// The steps of the Raumplaner import that need no window: the lamp price as
// typed, writing the rooms into the project, the rows of the combine list and
// merging device lines of one room into a combination.
//
// Messages go through the platform prompt.

#include "exchange/importelektroplussettings.h"
#include "exchange/raumplanerroom.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

struct HostFunctionTable;

// Which room and line a row of the combine list shows.
struct ImportRowRef
{
    std::int32_t Room = -1;
    std::int32_t Item = -1;  // a device line (0 or more) or one of the kinds below

    bool operator==(const ImportRowRef &) const = default;
};
constexpr std::int32_t ImportRowRoom = -1;         // a room's heading; with room -1 the separator
constexpr std::int32_t ImportRowCombination = -2;  // a created combination or one of its slots
constexpr std::int32_t ImportRowLamp = -3;

// One row of the combine list: its reference and the texts of its two columns.
struct ImportRow
{
    ImportRowRef Ref;
    QString Quantity;
    QString Description;
};

class CRaumplanerImport
{
public:
    // The lamp price as typed, with a comma or a point; nothing after a
    // message when it holds both, or when the rest (blanks around it aside)
    // is anything but digits with at most one decimal separator.
    static std::optional<double> ParseLampPrice(const QString &text);

    // Appends a title per room, then its lines: lamps as free positions,
    // the others as combinations (with `positiveOnly` only lines above 0),
    // then has every position rebuilt and renumbered once (host function 6).
    // A position the host refuses is told by its writer's message and the
    // import goes on: after a refused line with the next line, after a
    // refused title with the next room. False when a position was refused.
    static bool WriteRooms(const std::vector<RaumplanerRoom> &rooms, const CImportElektroplusSettings &settings,
                           const HostFunctionTable *host, bool positiveOnly);

    // The rows of the combine list, in order.
    static QList<ImportRow> BuildRows(const std::vector<RaumplanerRoom> &rooms,
                                      const CImportElektroplusSettings &settings);

    // The device rows among the selected ones (list order) that can be
    // merged: all of one room, each of a combination device type. Messages
    // for rows of another room (then nothing), for lamp, room and combination
    // rows among them, for an unknown device kind (then nothing).
    static QList<ImportRowRef> MergeableRows(const std::vector<RaumplanerRoom> &rooms, const QList<ImportRowRef> &selected);

    // Puts a combination of `types` (one per slot) and `quantity` in front of
    // the first source line and takes its devices from the source lines: each
    // slot once, from a source line of its type. False (nothing changed) for
    // rows of different rooms or out of range, a slot type that no source
    // line has, no slots or more than five, or a quantity below 1.
    static bool Merge(std::vector<RaumplanerRoom> &rooms, const QList<ImportRowRef> &sources,
                      const QList<std::int32_t> &types, std::int32_t quantity);
};
