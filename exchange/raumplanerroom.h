#pragma once
// One room of a Raumplaner room list with its device lines, as read from the
// file and as the combine dialog changes it (lowered quantities, created
// combinations put in front of their sources).

#include "platform/stringformat.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

// The device kinds the import knows; the values are the settings' and the
// combination writer's slot types.
enum RaumplanerDeviceType : std::int32_t {
    RaumplanerNone = 0,
    RaumplanerSwitch = 1,         // "Schalter"
    RaumplanerPowerOutlet = 2,    // "Steckdosen"
    RaumplanerAntenna = 3,        // "Antennensteckdosen"
    RaumplanerTelephone = 4,      // "Telefonsteckdosen"
    RaumplanerLamp = 5,           // "Leuchten"
};

// A device kind that a combination slot can hold (not a lamp, not unknown).
constexpr bool IsCombinationDevice(std::int32_t type)
{
    return type >= RaumplanerSwitch && type <= RaumplanerTelephone;
}

struct RaumplanerItem
{
    QString Name;               // the file's device-kind text; empty for a created combination
    std::int32_t Quantity = 0;  // may drop to 0 or below through merges: then it is not imported
    std::int32_t Type = RaumplanerNone;
    QList<std::int32_t> Types;  // one device type per slot of a created combination; empty otherwise

    bool IsCombination() const { return !Types.isEmpty(); }
};

struct RaumplanerRoom
{
    std::int32_t Id = 0;
    QString Name;
    std::vector<RaumplanerItem> Items;  // file order; created combinations inserted
};

// The leading decimal integer of an attribute or a field (0 when there is
// none), saturated to 32 bits so that no outside number overflows later sums.
inline std::int32_t LeadingInt32(QStringView text)
{
    const std::int64_t value = platform::parseIntPrefix(text);
    return std::int32_t(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}
