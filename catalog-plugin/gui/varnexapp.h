#pragma once
// The catalog plug-in's application object: its settings, colour scheme,
// resources (built in, and the language bundle "<module>.lng" beside the
// library), the catalog, the host bridge and the answers of callbacks 4 and
// 5; the ten callbacks the plug-in registers with the host.
//
// Start: InitInstance with the library's own path, then LoadPlugIn with the
// host's function table, which the host bridge `exe` keeps: every call of
// the host goes through it. The callbacks registered there reach the object
// that last ran LoadPlugIn. Dialog callbacks need a QApplication; without
// one they answer 1.

#include "catalog-plugin/bulkwalk.h"
#include "catalog-plugin/catalog.h"
#include "catalog-plugin/gui/catalogpicturecache.h"
#include "catalog-plugin/exefunctions.h"
#include "catalog-plugin/pluginsettings.h"

#include "platform/gui/colorscheme.h"
#include "platform/resourcemodule.h"
#include "plugin-interface/bytebuffer.h"
#include "plugin-interface/plugininterface.h"
#include "plugin-interface/positionbody.h"

#include <QString>

#include <cstdint>
#include <functional>

class CKombination;
struct CatalogRangeColour;
class QWidget;

namespace varnex {

// The choices a new combination starts from; taken from the settings at
// start and updated by each saved combination.
struct WorkingDefaults
{
    std::uint32_t insertRangeColour = 0;
    std::uint32_t frameRangeColour = 0;
    std::uint32_t orientation = 0x40000000;
    std::uint32_t insertCount = 2;
};

// Dialogs that the configurator page opens but that live elsewhere in the
// plug-in (device choice, parts list, prices per programme, acknowledging
// changed options). A page hides the button of a dialog that is not set, and
// a click on an insert does nothing without the device dialog.
struct PageDialogs
{
    // True when the segment's choice may have changed.
    std::function<bool(QWidget *parent, CKombination &kombination, int segment, const CatalogRangeColour &rangeColour)>
        device;
    std::function<void(QWidget *parent, const QList<PositionText> &texts, const QList<PositionUnit> &parts)>
        partsList;
    std::function<void(QWidget *parent, const CKombination &kombination)> rangePrices;
    // True when the user confirmed.
    std::function<bool(QWidget *parent)> acknowledge;
};

class CVarnexApp
{
public:
    CVarnexApp();
    virtual ~CVarnexApp();
    CVarnexApp(const CVarnexApp &) = delete;
    CVarnexApp &operator=(const CVarnexApp &) = delete;

    // Folder and module name from the library's path, the language bundle,
    // the colour scheme, the settings and the working defaults.
    void InitInstance(const QString &libraryPath);
    // Keeps the table, loads the catalog from the folder and registers the
    // callbacks 5, 1, 2, 3, 4, 20, 21, 22, 23, 24 under (1, 1, id). 0.
    std::intptr_t LoadPlugIn(const HostFunctionTable *host);
    // The info block for request 0 and 1, else null.
    const PlugInInfoBlock *PlugInInfo(std::intptr_t request) const;

    // Callbacks as the host calls them (PlugInCallbackId).
    std::intptr_t GetDiscountGroups(std::intptr_t kind, std::intptr_t data, std::intptr_t size);
    // 20 (start page 0) and 21 (start page 1); 1 is 20.
    std::intptr_t NewPosition(std::intptr_t mode, std::intptr_t index, std::intptr_t preset, int startPage);
    std::intptr_t EditPosition(std::intptr_t index, std::intptr_t data, std::intptr_t size);
    std::intptr_t RefreshPosition(std::intptr_t index, std::intptr_t data, std::intptr_t size);
    // 22, 23 and 24: runs the action's dialog over the project's positions. 0; 1 without widgets.
    std::intptr_t BulkChange(PlugInCallbackId action);
    // One walk of a bulk change over the project's positions (only the
    // marked ones with `markedOnly`), under the wait cursor.
    CBulkWalk::Result RunBulkWalk(bool markedOnly, const CBulkWalk::Action &action);

    // Texts: the string table (language bundle first), translated by the host in section "String".
    QString GetString(int id) const;
    QString Translate(const QString &text, const QString &section) const;
    // A setting of the host's settings table ("%apptitle", "%language_sign").
    QString TranslateKey(const QString &key) const;
    void TranslateDialog(QWidget *dialog, const QString &section) const;
    QString AppTitle() const { return TranslateKey(QStringLiteral("%apptitle")); }

    const QString &Folder() const { return m_folder; }
    const QString &ModuleName() const { return m_moduleName; }
    const platform::ResourceModule &Resources() const { return m_resources; }

    CPlugInSettings settings;
    CColorScheme scheme;
    CCatalog catalog;
    CCatalogPictureCache pictures;  // the catalog's frame pictures, decoded once
    CExeFunctions exe;
    WorkingDefaults defaults;
    PageDialogs pageDialogs;

private:
    PlugInInfoBlock m_info;
    platform::ResourceModule m_resources;
    CByteBuffer m_discountAnswer;
    CByteBuffer m_refreshAnswer;
    QString m_folder;
    QString m_moduleName;
};

}  // namespace varnex
