/*
 * Connects the host's callbacks to Handposten's work. Each On… method is listed in Callbacks and
 * hands the frame's NewPosition, EditPosition or RefreshPosition a lambda for the plug-in's part:
 * a fresh record with the preset typed number, a record read from the stored position, or that
 * position stored again through m_exe. OnLoaded sets the group name that the discount-group answer
 * and every saved single part carry.
 */
#include "simple-plugins/handposten/gui/handpostenapp.h"

#include "simple-plugins/frame/membercallback.h"
#include "simple-plugins/handposten/gui/dlgfreeitem.h"
#include "simple-plugins/handposten/resources/handpostenids.h"

namespace handposten {

namespace {

constexpr char16_t kBanner[] = u"KVT Handposten-PlugIn V1.0";

}  // namespace

CHandpostenApp::CHandpostenApp()
    : CPlugInWindowApp(QStringLiteral("Handposten"), PlugInTyp::FreePosition, kBanner, PLUGININFO_DISCOUNT_GROUPS,
                       m_exe),
      m_exe(*this)
{
}

std::vector<std::pair<PlugInCallbackId, PlugInFunction>> CHandpostenApp::Callbacks() const
{
    // Callback 3 needs no plug-in work and uses the frame's AllowDeleteCallback.
    return {{PlugInCallbackId::GetDiscountGroups, MemberCallback<&CHandpostenApp::OnGetDiscountGroups, App>},
            {PlugInCallbackId::NewPosition, MemberCallback<&CHandpostenApp::OnNewPosition, App>},
            {PlugInCallbackId::EditPosition, MemberCallback<&CHandpostenApp::OnEditPosition, App>},
            {PlugInCallbackId::QueryDelete, AllowDeleteCallback},
            {PlugInCallbackId::RefreshPosition, MemberCallback<&CHandpostenApp::OnRefreshPosition, App>}};
}

QString CHandpostenApp::ErrorMessageFallback() const
{
    return QStringLiteral("Error: try CHandpostenApp::ErrorMessage");
}

void CHandpostenApp::OnLoaded()
{
    m_exe.GroupName = GetString(IDS_GROUP_NAME);
}

std::intptr_t CHandpostenApp::OnGetDiscountGroups(std::intptr_t kind, std::intptr_t addressVariable,
                                                  std::intptr_t sizeVariable)
{
    // Only kind 1 has discount groups; any other kind answers 4 and leaves both variables
    // untouched (the test passes kind 2 and sees address stay 0).
    if (kind != 1)
        return 4;
    // Null address or size variables answer 1.
    if (addressVariable == 0 || sizeVariable == 0)
        return 1;
    CMemStream groups;
    m_exe.WriteDiscountGroups(groups);
    // The list is copied into a member buffer, so the address handed back outlives this call; the
    // next callback 5 overwrites it.
    if (!groups.CopyTo(m_groupsBuffer))
        return 1;
    *reinterpret_cast<std::intptr_t *>(addressVariable) = std::intptr_t(m_groupsBuffer.GetData());
    *reinterpret_cast<PlugInSize *>(sizeVariable) = PlugInSize(m_groupsBuffer.GetSize());
    return 0;
}

std::intptr_t CHandpostenApp::OnNewPosition(std::intptr_t mode, std::intptr_t index, std::intptr_t typedNumber)
{
    // The new record carries only the preset typed number from m_exe; with editing false the
    // dialog shows its defaults for everything else.
    return NewPosition(mode, index, typedNumber, [this] {
        FreeItemFields record;
        record.ManualNumberFlag = m_exe.HasPresetNumber;
        record.ManualNumber = m_exe.PresetNumber;
        return RunDialog(record, false);
    });
}

std::intptr_t CHandpostenApp::OnEditPosition(std::intptr_t index, std::intptr_t container, std::intptr_t size)
{
    return EditPosition(index, container, size, {CExeFunctions::kFreePosition}, [this](OwnPosition &position) {
        FreeItemFields record;
        // Private data that cannot be read, such as version 3, answers 1 without opening the
        // dialog.
        if (!CExeFunctions::ReadRecord(position, record))
            return std::intptr_t(1);
        return RunDialog(record, true);
    });
}

std::intptr_t CHandpostenApp::OnRefreshPosition(std::intptr_t index, std::intptr_t addressVariable,
                                                std::intptr_t sizeVariable)
{
    // Only positions of kind kFreePosition are handed to Refresh.
    return RefreshPosition(index, addressVariable, sizeVariable, {CExeFunctions::kFreePosition},
                           [this](OwnPosition &position, CMemStream &output) { return m_exe.Refresh(position, output); });
}

std::intptr_t CHandpostenApp::RunDialog(const FreeItemFields &record, bool editing)
{
    CDlgFreeitem dialog(*this, editing);
    dialog.m_fields = record;
    // Save is called without an output stream, so it stores as m_exe's Mode says. In the tests, a
    // cancelled dialog answers 2, a refused save 1 and a stored position 0.
    return RunAndSave(dialog, [&] { return m_exe.Save(dialog.m_fields, nullptr) == 1; });
}

CHandpostenApp &App()
{
    // A function-local static, created on the first call and shared by every caller in the
    // process.
    static CHandpostenApp app;
    return app;
}

}  // namespace handposten
