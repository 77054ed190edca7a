/*
 * The plug-in's application object. InitInstance reads the folder, the language bundle and the
 * settings; LoadPlugIn sets the host, loads the catalog in the host's language and registers the
 * callbacks. Each callback is a template wrapper that runs its body under GuardBoundary on the
 * most recently registered object, answering 1 when there is none. The host-facing methods check
 * their arguments, open the main or bulk dialogs modally and hand back answers in buffers the
 * object keeps until its next call of the same kind.
 */
#include "catalog-plugin/gui/varnexapp.h"

#include "catalog-plugin/gui/ackchanges.h"
#include "catalog-plugin/gui/dlgchangeprogrammfarbe.h"
#include "catalog-plugin/gui/dlggeraet.h"
#include "catalog-plugin/gui/dlgsubeinzelteile.h"
#include "catalog-plugin/gui/dlgsubkombination.h"
#include "catalog-plugin/gui/dlgvxchangedevice.h"
#include "catalog-plugin/gui/dlgvxrangeprices.h"
#include "catalog-plugin/gui/dlgvxunits.h"
#include "catalog-plugin/gui/dlgvxmain.h"
#include "catalog-plugin/gui/resourceids.h"
#include "catalog-plugin/pluginstrings.h"

#include "platform/gui/templatedialog.h"
#include "platform/gui/waitcursor.h"
#include "platform/gui/windowtranslation.h"
#include "platform/prompt.h"
#include "plugin-interface/positioncontainer.h"
#include "plugin-interface/positionrecord.h"
#include "plugin-interface/stringdata.h"

#include <QApplication>
#include <QFileInfo>

namespace varnex {

namespace {

const char16_t kBanner[] = u"Varnex";

// The object whose LoadPlugIn registered the callbacks.
CVarnexApp *g_registered = nullptr;

// One plain function per Body, so the host gets an ordinary pointer; g_registered is read at call
// time, so after the object is destroyed every callback answers 1.
template <std::intptr_t (*Body)(CVarnexApp &, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t)>
std::intptr_t callback(std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t d)
{
    return GuardBoundary([&]() -> std::intptr_t { return g_registered ? Body(*g_registered, a, b, c, d) : 1; });
}

std::intptr_t onDiscountGroups(CVarnexApp &app, std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t)
{
    return app.GetDiscountGroups(a, b, c);
}
std::intptr_t onNewKombination(CVarnexApp &app, std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t)
{
    return app.NewPosition(a, b, c, CDlgVxMain::PageConfigurator);
}
std::intptr_t onNewEinzelteil(CVarnexApp &app, std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t)
{
    return app.NewPosition(a, b, c, CDlgVxMain::PageSingleParts);
}
std::intptr_t onEdit(CVarnexApp &app, std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t)
{
    return app.EditPosition(a, b, c);
}
std::intptr_t onDelete(CVarnexApp &, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t)
{
    // Answers 3 to every delete query, whatever the arguments.
    return 3;
}
std::intptr_t onRefresh(CVarnexApp &app, std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t)
{
    return app.RefreshPosition(a, b, c);
}
std::intptr_t onChangeRangeColours(CVarnexApp &app, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t)
{
    return app.BulkChange(PlugInCallbackId::ChangeRangeColor);
}
std::intptr_t onChangeDevices(CVarnexApp &app, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t)
{
    return app.BulkChange(PlugInCallbackId::ChangeDevices);
}
std::intptr_t onAckChanges(CVarnexApp &app, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t)
{
    return app.BulkChange(PlugInCallbackId::AckChanges);
}

bool hasWidgets()
{
    // Dialogs need a QApplication; under a plain QCoreApplication, or none, the calls that open
    // dialogs answer 1.
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

}  // namespace

CVarnexApp::CVarnexApp()
    : exe(&catalog),
      m_info{kPlugInInfoVersion, std::intptr_t(PlugInTyp::Catalog), 1, kBanner, PLUGININFO_DISCOUNT_GROUPS, 0},
      m_resources(QStringLiteral("Varnex"))
{
    // The hooks the pages call to open their sub-dialogs; each captures this, so the app must
    // outlive the pages that use them.
    pageDialogs.device = [this](QWidget *parent, CKombination &kombination, int segment,
                                const CatalogRangeColour &rangeColour) {
        CDlgGeraet dialog(*this, parent);
        dialog.SetInputs(rangeColour, kombination, segment);
        dialog.exec();
        // Reports true however the device dialog was closed.
        return true;
    };
    pageDialogs.partsList = [this](QWidget *parent, const QList<PositionText> &, const QList<PositionUnit> &parts) {
        CDlgVxUnits dialog(*this, parts, parent);
        dialog.exec();
    };
    pageDialogs.rangePrices = [this](QWidget *parent, const CKombination &kombination) {
        CDlgVxRangePrices dialog(*this, kombination, parent);
        dialog.exec();
    };
    pageDialogs.acknowledge = [this](QWidget *parent) { return CAckChanges::Ask(*this, parent); };
}

CVarnexApp::~CVarnexApp()
{
    // The model's texts must not reach a gone object.
    SetStringLookup({});
    // Clears the registration only if it is this object's, so destroying another instance leaves
    // it in place.
    if (g_registered == this)
        g_registered = nullptr;
}

void CVarnexApp::InitInstance(const QString &libraryPath)
{
    const QFileInfo library(libraryPath);
    // A trailing slash so file names can be appended; the module name is the library's file name
    // without its extension, e.g. "Varnex.so" gives "Varnex".
    m_folder = library.absolutePath() + u'/';
    m_moduleName = library.completeBaseName();
    // The colour scheme loads only when the language bundle did.
    if (m_resources.loadLanguageBundle(m_folder + m_moduleName + QStringLiteral(".lng")))
        scheme.Load(m_resources);
    SetStringLookup([this](int id) { return GetString(id); });
    settings.Load(CPlugInSettings::FilePath(m_folder, m_moduleName));
    // Copied once from the settings; later changes to the settings do not reach defaults until
    // InitInstance runs again.
    defaults.insertRangeColour = std::uint32_t(settings.insertRangeColourId);
    defaults.frameRangeColour = std::uint32_t(settings.frameRangeColourId);
    defaults.orientation = settings.orientation;
    defaults.insertCount = std::uint32_t(settings.insertCount);
    if (scheme.HasDialogBk)
        platform::TemplateDialog::SetDialogBkColor(platform::toQColor(scheme.DialogBkColor));
}

std::intptr_t CVarnexApp::LoadPlugIn(const HostFunctionTable *host)
{
    exe.SetHost(host);
    // Loaded here rather than in InitInstance because the language comes from the host's
    // translation, which needs the host set just above.
    catalog.Load(m_folder, TranslateKey(QStringLiteral("%language_sign")));
    // Registered even without a host, so callbacks still reach this object.
    g_registered = this;
    // Without a register function nothing is registered, yet the call still answers 0.
    if (!host || !host->RegisterFunction)
        return 0;
    const std::pair<PlugInCallbackId, PlugInFunction> callbacks[] = {
        {PlugInCallbackId::GetDiscountGroups, &callback<onDiscountGroups>},
        {PlugInCallbackId::NewPosition, &callback<onNewKombination>},
        {PlugInCallbackId::EditPosition, &callback<onEdit>},
        {PlugInCallbackId::QueryDelete, &callback<onDelete>},
        {PlugInCallbackId::RefreshPosition, &callback<onRefresh>},
        {PlugInCallbackId::NewFirstKind, &callback<onNewKombination>},
        {PlugInCallbackId::NewSecondKind, &callback<onNewEinzelteil>},
        {PlugInCallbackId::ChangeRangeColor, &callback<onChangeRangeColours>},
        {PlugInCallbackId::ChangeDevices, &callback<onChangeDevices>},
        {PlugInCallbackId::AckChanges, &callback<onAckChanges>},
    };
    for (const auto &[id, function] : callbacks)
        host->RegisterFunction(kPlugInTyp, kSubId, std::intptr_t(id), function);
    return 0;
}

const PlugInInfoBlock *CVarnexApp::PlugInInfo(std::intptr_t request) const
{
    // Requests 0 and 1 share one block; any other request gets null.
    return request == 0 || request == 1 ? &m_info : nullptr;
}

std::intptr_t CVarnexApp::GetDiscountGroups(std::intptr_t kind, std::intptr_t data, std::intptr_t size)
{
    // The kind is checked before the arguments, so a wrong kind answers 4 even with null pointers.
    if (kind != 1)
        return 4;
    if (!data || !size)
        return 1;
    CMemStream stream;
    exe.WriteCatalogDiscountGroups(stream);
    // Copied into a member buffer, so the pointer handed to the host outlives the stream; the next
    // answer replaces it.
    if (!m_discountAnswer.Set(stream.GetData(), stream.GetLength()))
        return 1;
    *reinterpret_cast<std::intptr_t *>(data) = std::intptr_t(m_discountAnswer.GetData());
    *reinterpret_cast<PlugInSize *>(size) = PlugInSize(m_discountAnswer.GetSize());
    return 0;
}


std::intptr_t CVarnexApp::NewPosition(std::intptr_t mode, std::intptr_t index, std::intptr_t preset, int startPage)
{
    // Checked before any state changes, so a refused call leaves exe as it was.
    if ((mode != 1 && mode != 2) || !hasWidgets())
        return 1;
    exe.mode = int(mode);
    exe.index = int(index);
    exe.presetFlag = preset != 0;
    // A null preset clears both the flag and the number.
    exe.presetNumber = preset ? QString::fromUtf16(reinterpret_cast<const char16_t *>(preset)) : QString();
    CDlgVxMain dialog(*this, QApplication::activeWindow());
    dialog.SetStartPage(startPage);
    // The dialog's result is not looked at; once the dialog opened, the answer is 0.
    dialog.exec();
    return 0;
}

std::intptr_t CVarnexApp::EditPosition(std::intptr_t index, std::intptr_t data, std::intptr_t size)
{
    if (!data || !IsValidBlock(data, size) || !hasWidgets())
        return 1;
    CMemStream container;
    container.SetContent(reinterpret_cast<const void *>(data), std::uint32_t(size));
    exe.mode = CPositionRecord::SendReplace;
    exe.index = int(index);
    PositionIds ids;
    PositionBody body;
    CMemStream privateData;
    // Only positions of this plug-in's type are edited.
    if (!ReadPositionContainer(container, &ids, &body, &privateData, nullptr) || ids.PlugInTyp != kPlugInTyp)
        return 1;
    CDlgVxMain dialog(*this, QApplication::activeWindow());
    // For a single part, the private data holds the article number as string data.
    if (ids.PlugInPositionID == PositionSinglePart) {
        QString articleNumber;
        ReadStringData(privateData, articleNumber);
        dialog.SingleParts().SetEditMode(articleNumber, body.Quantity, body.ManualNumberFlag != 0, body.ManualNumber);
        dialog.SetStartPage(CDlgVxMain::PageSingleParts);
        dialog.exec();
        return 0;
    }
    // Any other position id answers 1 without opening the dialog.
    if (ids.PlugInPositionID != PositionCombination && ids.PlugInPositionID != PositionCompleteDevice)
        return 1;
    // Editing data that does not read would replace the stored position by an empty combination.
    CDlgSubKombination &page = dialog.Configurator();
    if (!page.Kombination().ReadData(privateData)) {
        platform::showMessage(GetString(vxres::IDS_POSITION_UNREADABLE), platform::PromptIcon::Warning);
        return 1;
    }
    page.SetEditMode(body.Quantity, body.ManualNumberFlag != 0, body.ManualNumber);
    dialog.SetStartPage(CDlgVxMain::PageConfigurator);
    dialog.exec();
    return 0;
}

std::intptr_t CVarnexApp::BulkChange(PlugInCallbackId action)
{
    if (!hasWidgets())
        return 1;
    switch (action) {
    case PlugInCallbackId::ChangeRangeColor: {
        CDlgChangeProgrammFarbe dialog(*this, QApplication::activeWindow());
        dialog.exec();
        break;
    }
    case PlugInCallbackId::ChangeDevices: {
        CDlgVxChangeDevice dialog(*this, QApplication::activeWindow());
        dialog.exec();
        break;
    }
    case PlugInCallbackId::AckChanges: CAckChanges(*this).Run(); break;
    default: return 1;
    }
    return 0;
}

CBulkWalk::Result CVarnexApp::RunBulkWalk(bool markedOnly, const CBulkWalk::Action &action)
{
    // Thousands of positions, each rebuilt and then refreshed by the host.
    const platform::WaitCursor wait;
    return CBulkWalk(catalog, exe).Run(markedOnly, action);
}

std::intptr_t CVarnexApp::RefreshPosition(std::intptr_t index, std::intptr_t data, std::intptr_t size)
{
    // data and size are addresses of the host's pointer and length; both are read, then
    // overwritten on success.
    if (!data || !size)
        return 1;
    auto *address = reinterpret_cast<std::intptr_t *>(data);
    auto *bytes = reinterpret_cast<PlugInSize *>(size);
    // A null address or a length of 0 or less is refused, so the conversion below never sees a
    // negative size.
    if (*address == 0 || *bytes <= 0)
        return 1;
    CMemStream output;
    if (exe.RebuildPosition(int(index), reinterpret_cast<const std::uint8_t *>(*address), std::uint32_t(*bytes),
                            output)
        != 0)
        return 1;
    // Kept in a member buffer, so the returned pointer stays valid until the next refresh.
    if (!m_refreshAnswer.Set(output.GetData(), output.GetLength()))
        return 1;
    *address = std::intptr_t(m_refreshAnswer.GetData());
    *bytes = PlugInSize(m_refreshAnswer.GetSize());
    return 0;
}

QString CVarnexApp::GetString(int id) const
{
    const QString text = m_resources.string(id);
    // An empty resource string is returned as is, without asking the host to translate it.
    return text.isEmpty() ? text : Translate(text, QStringLiteral("String"));
}

QString CVarnexApp::Translate(const QString &text, const QString &section) const
{
    return CPositionRecord::TranslateText(text, section, exe.Host());
}

QString CVarnexApp::TranslateKey(const QString &key) const
{
    // Settings keys use the "%%%settings" section, which TestHost answers for "%language_sign" and
    // "%apptitle".
    return Translate(key, QStringLiteral("%%%settings"));
}

void CVarnexApp::TranslateDialog(QWidget *dialog, const QString &section) const
{
    platform::TranslateDialog(dialog, section,
                              [this](const QString &text, const QString &s) { return Translate(text, s); });
}

}  // namespace varnex
