#pragma once
// The plug-in library interface: everything the main program and the plug-in
// libraries agree on across the library boundary.
//
// Words: every argument and every result that crosses the boundary is one
// std::intptr_t (pointer wide), called in the C convention. What a function
// reads or writes through a pointer argument keeps its own width: a data
// address is a std::intptr_t, a size a std::int32_t (PlugInSize), a PriceMode
// a std::uint32_t, a price a double. Strings cross as NUL-terminated char16_t
// (UTF-16). Positions cross only as position container bytes.
//
// Ownership: nothing is freed across the boundary. A receiver copies what it
// is handed before it returns or calls the other side again; a buffer one
// side hands out stays valid until that side's next call of the same function.
//
// A plug-in library exports exactly "PlugInInfo", "LoadPlugIn" and
// "UnLoadPlugIn" (declared below, C linkage); it is built with hidden
// visibility so nothing else is exported. No exception may leave an export or
// a callback: each runs its body in GuardBoundary.

#include "plugin-interface/discountgrouplist.h"

#include <cstdint>
#include <limits>
#include <utility>

extern "C" {

// A registered function: a host function or a plug-in callback.
typedef std::intptr_t (*PlugInFunction)(std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t d);

// 0 registered; -1 when the key has an entry already (the first one stays);
// 1 for a null callback or when the entry cannot be stored.
typedef std::intptr_t (*RegisterFunctionProc)(std::intptr_t ownerId, std::intptr_t subId, std::intptr_t functionId,
                                              PlugInFunction callback);
// The result of the first entry with the key; -1 when there is none.
typedef std::intptr_t (*CallFunctionProc)(std::intptr_t ownerId, std::intptr_t subId, std::intptr_t functionId,
                                          std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t d);

// The two entry points of the host's function registry; the host hands its
// address to "LoadPlugIn" and keeps the table for its whole run.
struct HostFunctionTable
{
    RegisterFunctionProc RegisterFunction;
    CallFunctionProc CallFunction;
};

// One registry entry. The host registers its functions under (0, 0,
// HostCommand); a plug-in its callbacks under (PlugInTyp, sub id,
// PlugInCallbackId).
struct FunctionEntry
{
    std::intptr_t OwnerId;
    std::intptr_t SubId;
    std::intptr_t FunctionId;
    PlugInFunction Callback;
};

// What "PlugInInfo" answers: six words the plug-in keeps for its lifetime.
struct PlugInInfoBlock
{
    std::intptr_t Version;   // the host accepts only kPlugInInfoVersion
    std::intptr_t PlugInTyp;
    std::intptr_t SubId;     // the second key of the plug-in's registry entries
    const char16_t *Banner;  // name and version, NUL-terminated
    std::intptr_t Flags;     // PLUGININFO_DISCOUNT_GROUPS
    std::intptr_t Reserved;  // 0; kept by the host, used nowhere
};

}  // extern "C"

static_assert(sizeof(PlugInInfoBlock) == 6 * sizeof(std::intptr_t));

// A byte count written or read through a pointer word.
using PlugInSize = std::int32_t;
static_assert(sizeof(HostFunctionTable) == 2 * sizeof(std::intptr_t));

constexpr std::intptr_t kPlugInInfoVersion = 1;
// PlugInInfoBlock::Flags: the plug-in answers PlugInCallbackId::GetDiscountGroups.
constexpr std::intptr_t PLUGININFO_DISCOUNT_GROUPS = 0x1;

// Which plug-in: its info word, its registry owner id, the owner written into
// its positions and the PlugInTyp of form rows.
enum class PlugInTyp : std::intptr_t { Catalog = 1, Title = 2, FreePosition = 3, TextLine = 4 };

// The host functions a plug-in calls as CallFunction(0, 0, command, a, b, c, d).
// Index words below 0 or not below the number of positions are out of range.
enum class HostCommand : std::intptr_t {
    // a 0 append, 1 insert before index b (b = count appends); c, d the
    // container's address and size, copied. 0; 1 refused (nothing changed).
    AddPosition = 1,
    // a index, b, c the container, d not 0: no renumbering. 0; 1 refused.
    ReplacePosition = 2,
    None = 3,  // does nothing; 0
    // a 1; *b (address), *c (PlugInSize) receive the answer {u32 count,
    // count x u32 index} of the positions marked in the active project
    // window. 0; 1 failed.
    GetMarkedPositions = 4,
    // a index; *b, *c receive a copy of its container. 0; 2 no such
    // position; 1 failed.
    GetPosition = 5,
    // a 0: renumbers and has every position rebuilt by its plug-in. 0; 1 failed.
    RefreshPositions = 6,
    // The index of the last position: -1 for an empty project, -2 without a project.
    GetLastIndex = 7,
    // a index; *b, *c receive one string (u32 byte count, UTF-16LE); d 1: the
    // suggested typed number of a new position instead. 0; 2 no number; 1 failed.
    GetPositionNumber = 9,
    // a 1 with the request's PriceMode, 2 with the project's; b, c an
    // ArticleRequest; d a double (in: the price kept when the mode prices
    // nothing; out: the price). 0; 2 prices switched off; 1 failed.
    PriceArticle = 10,
    // a 1 get, 2 set; b the address of a std::uint32_t PriceMode. 0; 1 failed.
    ProjectPriceMode = 11,
    // a text, b section (NUL-terminated, null counts as empty): the address of
    // the translation, NUL-terminated, never null. The section "%%%settings"
    // (any case) reads the settings table instead.
    Translate = 12,
};

// The callbacks the host calls as CallFunction(PlugInTyp, sub id, id, a, b, c, d).
enum class PlugInCallbackId : std::intptr_t {
    NewPosition = 1,        // a 1 append, 2 insert before b; c typed number or null. 0 saved, 1 failed, 2 cancelled
    EditPosition = 2,       // a index, b, c the container
    QueryDelete = 3,        // a index; the host deletes only on 3
    RefreshPosition = 4,    // a index; *b (address), *c (PlugInSize): the container in, the rebuilt one out (on 0)
    GetDiscountGroups = 5,  // a 1; *b, *c as for 4 receive a DiscountGroupList (on 0)
    NewFirstKind = 20,      // as NewPosition
    NewSecondKind = 21,     // as NewPosition
    ChangeRangeColor = 22,  // the catalog's bulk changes of the marked positions
    ChangeDevices = 23,
    AckChanges = 24,
};

// The exports of a plug-in library.
#define VARNEX_PLUGIN_EXPORT __attribute__((visibility("default")))

extern "C" {
// The info block for request 0 and 1, null for any other request.
VARNEX_PLUGIN_EXPORT const PlugInInfoBlock *PlugInInfo(std::intptr_t request);
// Keeps the table's address and registers the callbacks; 0, or 1 when the
// plug-in's own start failed (the host ignores it).
VARNEX_PLUGIN_EXPORT std::intptr_t LoadPlugIn(const HostFunctionTable *host);
// 0; never called by the host.
VARNEX_PLUGIN_EXPORT std::intptr_t UnLoadPlugIn();
}

using PlugInInfoFunction = decltype(&PlugInInfo);
using LoadPlugInFunction = decltype(&LoadPlugIn);
using UnLoadPlugInFunction = decltype(&UnLoadPlugIn);

inline constexpr char kPlugInInfoExport[] = "PlugInInfo";
inline constexpr char kLoadPlugInExport[] = "LoadPlugIn";
inline constexpr char kUnLoadPlugInExport[] = "UnLoadPlugIn";

// Whether an address and a size handed across the boundary describe a block
// that can be copied: a size of 0 to 4 GB - 1, and an address unless it is 0.
inline bool IsValidBlock(std::intptr_t data, std::intptr_t size)
{
    return size >= 0 && std::uintmax_t(size) <= std::numeric_limits<std::uint32_t>::max() && (data != 0 || size == 0);
}

// Runs the body of an export, a callback or a host function so that no
// exception crosses the boundary: any exception answers `onException`.
template <typename Body>
std::intptr_t GuardBoundary(Body &&body, std::intptr_t onException = 1) noexcept
{
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        return onException;
    }
}
