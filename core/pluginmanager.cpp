/*
 * Loads the four plug-in libraries, keeps those that describe themselves correctly and hands each
 * the host function table. Calls to a plug-in go through the function registry, keyed by type,
 * sub-id and callback. UnloadAll empties the registry before freeing the libraries. The discount
 * groups that flagged plug-ins report are merged into the price settings as new records.
 */
#include "core/pluginmanager.h"

#include "core/functionregistry.h"
#include "core/pricesettings.h"
#include "core/pricesettingsdialog.h"
#include "core/resources/stringids.h"
#include "core/stringtable.h"

#include "platform/prompt.h"
#include "platform/stringformat.h"

namespace {

// Answers null when the library has no such export.
template <typename Function>
Function resolve(QLibrary &library, const char *name)
{
    return reinterpret_cast<Function>(library.resolve(name));
}

}  // namespace

CPlugInManager::CPlugInManager() = default;
CPlugInManager::~CPlugInManager() = default;

// Loads catalog, title, text-line and free-position libraries in that order. A failure shows a
// message and leaves that type's sub-id slot unchanged. The result is 1 in every case.
int CPlugInManager::LoadAll(const QString &programFolder, const QString &plugInFolder, const PlugInFiles &files)
{
    const QString folder = programFolder + plugInFolder + u'/';
    Load(folder + files.Catalog, SubIdSlot(PlugInTyp::Catalog));
    Load(folder + files.Title, SubIdSlot(PlugInTyp::Title));
    Load(folder + files.TextLine, SubIdSlot(PlugInTyp::TextLine));
    Load(folder + files.FreePosition, SubIdSlot(PlugInTyp::FreePosition));
    return 1;
}

// A library is kept only when its info block, asked with 1, has the expected version and the
// library exports the load entry. Otherwise a library that did load is unloaded again, and the
// failure is shown with its path.
bool CPlugInManager::Load(const QString &path, std::intptr_t &subIdSlot)
{
    PlugInRecord record;
    record.Path = path;
    record.Library = std::make_unique<QLibrary>(path);
    QLibrary &library = *record.Library;
    bool bound = false;
    if (library.load()) {
        record.InfoEntry = resolve<PlugInInfoFunction>(library, kPlugInInfoExport);
        record.LoadEntry = resolve<LoadPlugInFunction>(library, kLoadPlugInExport);
        record.UnloadEntry = resolve<UnLoadPlugInFunction>(library, kUnLoadPlugInExport);
        const PlugInInfoBlock *info = record.InfoEntry ? record.InfoEntry(1) : nullptr;
        if (info && info->Version == kPlugInInfoVersion && record.LoadEntry) {
            record.Banner = info->Banner ? QString::fromUtf16(info->Banner) : QString();
            record.Typ = info->PlugInTyp;
            record.SubId = info->SubId;
            record.Flags = info->Flags;
            record.Reserved = info->Reserved;
            bound = true;
        } else {
            library.unload();
        }
    }
    if (!bound) {
        platform::showMessage(platform::sformat(GetString(varnexexe::IDS_ERR_PLUGIN_NOT_LOADED), path),
                              platform::PromptIcon::Error);
        return false;
    }
    // Its answer is of no interest: a plug-in that registered nothing simply never answers.
    record.LoadEntry(CFunctionRegistry::GetHostFunctionTable());
    // The sub-id slot is written only for a bound library.
    subIdSlot = record.SubId;
    m_plugIns.push_back(std::move(record));
    return true;
}

// The registry is emptied before any library is freed.
void CPlugInManager::UnloadAll()
{
    // No call may reach a library once it is gone.
    CFunctionRegistry::Instance().Clear();
    for (PlugInRecord &record : m_plugIns)
        record.Library->unload();
    m_plugIns.clear();
}

// Types count from 1. The unsigned subtraction turns type 0 into a huge slot, so type 0 and
// unknown types answer 0.
std::intptr_t CPlugInManager::GetSubId(PlugInTyp typ) const
{
    const auto slot = std::size_t(typ) - 1;
    return slot < m_subIds.size() ? m_subIds[slot] : 0;
}

std::intptr_t CPlugInManager::CallPlugIn(PlugInTyp typ, PlugInCallbackId callback, std::intptr_t a, std::intptr_t b,
                                         std::intptr_t c, std::intptr_t d) const
{
    return CFunctionRegistry::GetHostFunctionTable()->CallFunction(std::intptr_t(typ), GetSubId(typ),
                                                                    std::intptr_t(callback), a, b, c, d);
}

// Asks only plug-ins with the discount-group flag. A nonzero answer or an invalid block skips that
// plug-in. The lists are joined in load order, and duplicates are kept.
DiscountGroupList CPlugInManager::CollectDiscountGroups() const
{
    DiscountGroupList all;
    for (const PlugInRecord &record : m_plugIns) {
        if (!(record.Flags & PLUGININFO_DISCOUNT_GROUPS))
            continue;
        std::intptr_t data = 0;
        PlugInSize size = 0;
        const std::intptr_t answer = CFunctionRegistry::GetHostFunctionTable()->CallFunction(
            record.Typ, record.SubId, std::intptr_t(PlugInCallbackId::GetDiscountGroups), 1, std::intptr_t(&data),
            std::intptr_t(&size), 0);
        if (answer != 0 || !IsValidBlock(data, size))
            continue;
        CMemStream stream;
        stream.SetContent(reinterpret_cast<const void *>(data), std::uint32_t(size));
        DiscountGroupList groups;
        ReadDiscountGroupList(stream, groups);
        all.append(groups);
    }
    return all;
}

// Each group the settings cannot find is added as a copy of InitRecord with its producer and
// group. The dialog opens only when at least one was added, and the result is 1 either way.
int CPlugInManager::CheckNewDiscountGroups(CPriceSettings &settings, PriceSettingsDialog &dialog) const
{
    bool found = false;
    for (const DiscountGroupName &group : CollectDiscountGroups()) {
        DiscountRecord existing;
        if (settings.FindDiscount(group.DiscountGroup, group.Producer, existing))
            continue;
        DiscountRecord added = settings.InitRecord;
        added.Producer = group.Producer;
        added.DiscountGroup = group.DiscountGroup;
        settings.DiscountList.append(added);
        found = true;
    }
    if (!found)
        return 1;
    platform::showMessage(GetString(varnexexe::IDS_NEW_DISCOUNT_GROUPS), platform::PromptIcon::Information);
    dialog.RunPriceSettingsDialog(settings);
    return 1;
}
