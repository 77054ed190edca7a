/*
 * Implements the import steps that need no window: ParseLampPrice checks the typed price,
 * WriteRooms hands each room's title and lines to the host and asks for one refresh at the end,
 * BuildRows flattens the rooms into the combine list's rows, and MergeableRows and Merge turn
 * selected device rows into a combination. Only a plain device row carries its line index in
 * ImportRowRef::Item; every other row uses a negative kind. Merge inserts into a room's Items,
 * which moves every later line down by one, so rows built before a merge must be rebuilt after it.
 */
#include "exchange/raumplanerimport.h"

#include "platform/prompt.h"
#include "platform/stringformat.h"
#include "plugin-interface/hostcalls.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Merge refuses more slots than this.
constexpr int kMaxSlots = 5;

// Works in 64 bits and clamps only the lower end, because the amount is always a quantity of at
// least 1. For example, -2147483600 minus 100 stops at -2147483648 instead of wrapping to a large
// positive count.
std::int32_t saturatedSubtract(std::int32_t value, std::int64_t amount)
{
    return std::int32_t(std::max<std::int64_t>(std::int64_t(value) - amount, std::numeric_limits<std::int32_t>::min()));
}

// The line a row shows; null for other rows and references out of range.
template <typename Rooms>
auto itemAt(Rooms &rooms, ImportRowRef ref) -> decltype(&rooms[0].Items[0])
{
    // Negative Item values are row kinds, never line indices, so they resolve to null. The return
    // type follows the constness of `rooms`.
    if (ref.Room < 0 || std::size_t(ref.Room) >= rooms.size() || ref.Item < 0)
        return nullptr;
    auto &items = rooms[std::size_t(ref.Room)].Items;
    return std::size_t(ref.Item) < items.size() ? &items[std::size_t(ref.Item)] : nullptr;
}

// Digits with at most one decimal point, nothing else.
bool isPlainDecimal(QStringView text)
{
    bool digit = false;
    bool point = false;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            digit = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // At least one digit is needed, so "" and "." fail while "12." and ".5" pass. Blanks also
    // fail, which is why the caller trims first.
    return digit;
}

}  // namespace

std::optional<double> CRaumplanerImport::ParseLampPrice(const QString &text)
{
    // Runs on the raw text before commas are replaced, so "1,234.5" is refused here while "12,50"
    // becomes "12.50" below.
    if (text.contains(u',') && text.contains(u'.')) {
        platform::showMessage(QStringLiteral("Fehler: Leuchtenpreis darf nicht Komma und Punkt gleichzeitig enthalten"));
        return std::nullopt;
    }
    QString number = text.trimmed();
    number.replace(u',', u'.');
    double price = 0;
    // A text that is only partly a number ("25 EUR"), none at all, or one
    // the user hardly meant as a price ("1e3", "-5") would put the lamps
    // into the offer at a price never typed.
    if (!isPlainDecimal(number) || !platform::parseDoubleExact(number, &price)) {
        // Shows the input as typed, with its comma, not the converted number.
        platform::showMessage(platform::sformat(u"Keine gueltige Zahl: '%s'\n"
                                                u"Bitte den Leuchtenpreis als Zahl ab 0 eingeben (z.B. 12,50)!",
                                                text.trimmed()));
        return std::nullopt;
    }
    return price;
}

bool CRaumplanerImport::WriteRooms(const std::vector<RaumplanerRoom> &rooms,
                                   const CImportElektroplusSettings &settings, const HostFunctionTable *host,
                                   bool positiveOnly)
{
    using Result = CImportElektroplusSettings::WriteResult;
    // Refused titles and lines are skipped, not retried.
    bool complete = true;
    for (const RaumplanerRoom &room : rooms) {
        // Without its title a room's lines would count to the room before.
        if (settings.AddTitel(room, host) == Result::Failed) {
            complete = false;
            continue;
        }
        for (const RaumplanerItem &item : room.Items) {
            // Merges may lower a line to 0 or below; without `positiveOnly` such lines are written
            // too.
            if (positiveOnly && item.Quantity <= 0)
                continue;
            // Unknown kinds also go to AddDevice. Its Refused result does not clear `complete`.
            const bool lamp = !item.IsCombination() && item.Type == RaumplanerLamp;
            if ((lamp ? settings.AddFreePosition(item, host) : settings.AddDevice(item, host)) == Result::Failed)
                complete = false;
        }
    }
    // Sent once, even after refusals, so the plug-ins rebuild from whatever was appended.
    CallHost(host, HostCommand::RefreshPositions, 0, 0, 0, 0);
    return complete;
}

QList<ImportRow> CRaumplanerImport::BuildRows(const std::vector<RaumplanerRoom> &rooms,
                                              const CImportElektroplusSettings &settings)
{
    QList<ImportRow> rows;
    for (std::size_t r = 0; r < rooms.size(); ++r) {
        const auto room = std::int32_t(r);
        // Each room after the first gets a separator row with room -1 before its heading.
        if (r > 0)
            rows.append({{-1, ImportRowRoom}, QString(), QString()});
        rows.append({{room, ImportRowRoom}, QString(), rooms[r].Name});
        const auto &items = rooms[r].Items;
        for (std::size_t j = 0; j < items.size(); ++j) {
            const RaumplanerItem &item = items[j];
            const QString quantity = platform::formatInt(item.Quantity);
            if (item.IsCombination()) {
                // One heading row with the quantity, then one row per slot numbered from 1. Types
                // {1,2} give "1) " and "2) " followed by the device names. All of these rows are
                // kind ImportRowCombination, so none can be merged again.
                rows.append({{room, ImportRowCombination}, quantity, QStringLiteral("Kombination")});
                for (qsizetype s = 0; s < item.Types.size(); ++s)
                    rows.append({{room, ImportRowCombination},
                                 QString(),
                                 platform::sformat(u"%d) %s", int(s + 1), settings.GetDeviceName(item.Types[s]))});
            } else if (item.Type == RaumplanerLamp) {
                rows.append({{room, ImportRowLamp}, quantity, item.Name});
            } else {
                // The index j is what MergeableRows and Merge resolve through itemAt.
                rows.append({{room, std::int32_t(j)}, quantity, item.Name});
            }
        }
    }
    return rows;
}

QList<ImportRowRef> CRaumplanerImport::MergeableRows(const std::vector<RaumplanerRoom> &rooms,
                                                     const QList<ImportRowRef> &selected)
{
    QList<ImportRowRef> remembered;
    bool others = false;
    for (const ImportRowRef &ref : selected) {
        // Headings, separators, lamps and combinations land here; one message for all of them
        // follows the loop.
        if (ref.Item < 0) {
            others = true;
            continue;
        }
        // Compared with the first kept row; a second room ends the call before the message about
        // other rows is shown.
        if (!remembered.isEmpty() && remembered.front().Room != ref.Room) {
            platform::showMessage(QStringLiteral("Es können nur Geräte aus dem gleichen Raum zusammengefasst werden!"));
            return {};
        }
        remembered.append(ref);
    }
    if (others)
        platform::showMessage(
            QStringLiteral("Leuchten und bereits erstellte Kombinationen können nicht zusammengefasst werden!"));
    // A line of an unknown kind would make a combination nobody can write.
    for (const ImportRowRef &ref : remembered) {
        // A reference past the end returns nothing without a message.
        const RaumplanerItem *item = itemAt(rooms, ref);
        if (!item)
            return {};
        if (!IsCombinationDevice(item->Type)) {
            platform::showMessage(QStringLiteral("Unbekannter Gerätetyp:\n") + item->Name);
            return {};
        }
    }
    return remembered;
}

bool CRaumplanerImport::Merge(std::vector<RaumplanerRoom> &rooms, const QList<ImportRowRef> &sources,
                              const QList<std::int32_t> &types, std::int32_t quantity)
{
    // All checks run before anything is written, so a false result leaves `rooms` as it was.
    if (sources.isEmpty() || types.isEmpty() || types.size() > kMaxSlots || quantity < 1)
        return false;
    const std::int32_t room = sources.front().Room;
    std::vector<RaumplanerItem *> lines;
    for (const ImportRowRef &ref : sources) {
        RaumplanerItem *item = itemAt(rooms, ref);
        if (!item || ref.Room != room || !IsCombinationDevice(item->Type))
            return false;
        lines.push_back(item);
    }
    // Each slot takes its devices from one source line of its type: the
    // first such line for the first slot of the type, the next for the next,
    // the last one for any further slots.
    std::vector<std::pair<RaumplanerItem *, std::int64_t>> takes;
    for (qsizetype s = 0; s < types.size(); ++s) {
        std::vector<RaumplanerItem *> ofType;
        for (RaumplanerItem *line : lines)
            if (line->Type == types[s])
                ofType.push_back(line);
        if (ofType.empty())
            return false;
        // Example: slots {2,2,2} with outlet source lines A and B give indices 0, 1 and 2, clamped
        // to 1. So A serves the first slot and B the other two; with quantity 3, A loses 3 and B
        // loses 6.
        const auto earlier = std::count(types.begin(), types.begin() + s, types[s]);
        takes.emplace_back(ofType[std::min<std::size_t>(std::size_t(earlier), ofType.size() - 1)], quantity);
    }
    // Quantities are lowered only after every slot has found a line.
    for (auto &[line, amount] : takes)
        line->Quantity = saturatedSubtract(line->Quantity, amount);

    RaumplanerItem combination;
    combination.Quantity = quantity;
    combination.Types = types;
    auto &items = rooms[std::size_t(room)].Items;
    // Goes before the first source in selection order; that line and all after it move one index
    // down.
    items.insert(items.begin() + sources.front().Item, std::move(combination));
    return true;
}
