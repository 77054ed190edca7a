#pragma once
// The plug-in libraries of the main program: loads the four libraries from
// the plug-in folder at start, binds their exports, hands each the host
// function table and keeps one record per library until shut-down.
//
// A library that cannot be loaded or bound is freed again and reported with
// IDS_ERR_PLUGIN_NOT_LOADED naming its path; the others still load. After loading, host and
// plug-ins talk only through the function registry.

#include "plugin-interface/plugininterface.h"

#include <QLibrary>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CPriceSettings;
class PriceSettingsDialog;

// The file names of the four plug-in libraries (branding strings 8, 9, 10 and 13).
struct PlugInFiles
{
    QString Catalog;
    QString Title;
    QString TextLine;
    QString FreePosition;
};

// One library that loaded.
struct PlugInRecord
{
    QString Path;
    std::unique_ptr<QLibrary> Library;
    PlugInInfoFunction InfoEntry = nullptr;
    LoadPlugInFunction LoadEntry = nullptr;
    UnLoadPlugInFunction UnloadEntry = nullptr;  // null when the library lacks it; never called
    QString Banner;
    std::intptr_t Typ = 0;  // the PlugInTyp the library reports
    std::intptr_t SubId = 0;
    std::intptr_t Flags = 0;
    std::intptr_t Reserved = 0;
};

class CPlugInManager
{
public:
    CPlugInManager();
    CPlugInManager(const CPlugInManager &) = delete;
    CPlugInManager &operator=(const CPlugInManager &) = delete;
    // Frees nothing: the libraries go with UnloadAll or the process.
    ~CPlugInManager();

    // Loads <program folder><plug-in folder>/<file> for the catalog, title,
    // text-line and free-position files, in this order; each fills the
    // sub-id slot of its place in the order, whatever PlugInTyp the library
    // reports. `programFolder` ends with "/". 1.
    int LoadAll(const QString &programFolder, const QString &plugInFolder, const PlugInFiles &files);
    // Loads and binds one library, calls its "LoadPlugIn" with the host
    // function table and writes the sub id it reports into `subIdSlot`.
    // False when it failed (IDS_ERR_PLUGIN_NOT_LOADED shown, the slot unchanged).
    bool Load(const QString &path, std::intptr_t &subIdSlot);
    // Empties the function registry, host functions included, then frees
    // every library in load order. "UnLoadPlugIn" is not called.
    void UnloadAll();

    // The sub id the plug-in in that place reported; 0 when it did not load.
    std::intptr_t GetSubId(PlugInTyp typ) const;
    // CallFunction(typ, its sub id, callback, a, b, c, d): -1 when the
    // plug-in did not load or has no such callback.
    std::intptr_t CallPlugIn(PlugInTyp typ, PlugInCallbackId callback, std::intptr_t a = 0, std::intptr_t b = 0,
                             std::intptr_t c = 0, std::intptr_t d = 0) const;
    const std::vector<PlugInRecord> &GetPlugIns() const { return m_plugIns; }

    // The discount groups of every plug-in that supplies them (info flag
    // bit 0), in load order; a plug-in without an answer adds nothing, a
    // short answer the groups it holds whole.
    DiscountGroupList CollectDiscountGroups() const;
    // The start's check for new discount groups: each collected group that
    // the price settings lack (producer and group compared without regard to
    // the case of A to Z; a group reported twice is added once) gets a
    // discount record with the settings' default factors. When any was new,
    // IDS_NEW_DISCOUNT_GROUPS is shown and the price settings dialog runs: OK writes the
    // file, Cancel leaves the new records in memory only, so they count as
    // new again at the next start. 1.
    int CheckNewDiscountGroups(CPriceSettings &settings, PriceSettingsDialog &dialog) const;

private:
    std::intptr_t &SubIdSlot(PlugInTyp typ) { return m_subIds[std::size_t(typ) - 1]; }

    std::vector<PlugInRecord> m_plugIns;
    std::array<std::intptr_t, 4> m_subIds{};  // by PlugInTyp 1 to 4
};
