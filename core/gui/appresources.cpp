/*
 * Loads the branding module by its path and reads its strings, bitmap and icon while it is loaded.
 * It then hands the strings to the context, loads the six price pictures from the per-language
 * bitmap folder and frees the module. The splash and about windows each load the module again,
 * pass it the current language sign through its init export, call the window's export and free it.
 * The title comes from the translation table, not from the module.
 */
#include "core/gui/appresources.h"

#include "core/appcontext.h"
#include "core/resources/stringids.h"
#include "core/stringtable.h"
#include "platform/gui/picture.h"
#include "platform/prompt.h"
#include "platform/resourcemodule.h"
#include "platform/stringformat.h"
#include "plugin-interface/brandingexports.h"

#include <QLibrary>
#include <QPixmap>

namespace {

// Entries are read with at most this many characters.
constexpr int kMaxBrandingString = 499;

// Cuts each module string to 499 characters; shorter strings pass unchanged.
QString brandingString(const platform::ResourceModule &module, int id)
{
    return module.string(id).left(kMaxBrandingString);
}

}  // namespace

CAppResources::CAppResources(CAppContext &context, const QString &programName)
    : m_context(context), m_programName(programName)
{
}

CAppResources::~CAppResources() = default;

QString CAppResources::ModulePath() const
{
    return m_context.GetProgramFolder() + m_programName + QStringLiteral(".so");
}

bool CAppResources::Load()
{
    QLibrary library(ModulePath());
    // On failure the title, icon, pictures and bitmap keep their earlier values, and the context
    // receives no branding strings.
    if (!library.load()) {
        platform::showMessage(platform::sformat(GetString(varnexexe::IDS_ERR_BRANDING_NOT_LOADED), ModulePath()),
                              platform::PromptIcon::Warning);
        return false;
    }
    {
        // The module's resources are registered while it is loaded.
        const platform::ResourceModule module(QString::fromLatin1(branding::ResourceModuleName));
        // The module object lives only inside this block, so it is destroyed before the library is
        // unloaded below.
        BrandingBitmap = module.bitmap(branding::IDB_BRANDING);
        const QImage icon = platform::decodeResourcePicture(module.icon(branding::IDI_PROGRAM));
        // Reset so a second Load keeps no pixmaps from the first; if the icon cannot be decoded,
        // Icon stays empty.
        Icon = QIcon();
        if (!icon.isNull()) {
            // Both sizes ignore the aspect ratio, so a 48 x 32 source becomes square 32 x 32 and
            // 16 x 16 pixmaps.
            Icon.addPixmap(QPixmap::fromImage(icon.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
            Icon.addPixmap(QPixmap::fromImage(icon.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        }
        Title = m_context.GetTranslation().GetSetting(QStringLiteral("%apptitle"));

        // All twelve names are filled before SetBranding, so the context receives them together.
        BrandingStrings names;
        names.ProjectsFolder = brandingString(module, branding::IDS_PROJECTS_FOLDER);
        names.TemplatesFolder = brandingString(module, branding::IDS_TEMPLATES_FOLDER);
        names.PlugInFolder = brandingString(module, branding::IDS_PLUGIN_FOLDER);
        names.ProgramDataFolder = brandingString(module, branding::IDS_PROGRAM_DATA_FOLDER);
        names.FormListFile = brandingString(module, branding::IDS_FORM_LIST_FILE);
        names.PriceSettingsFile = brandingString(module, branding::IDS_PRICE_SETTINGS_FILE);
        names.CatalogPlugInFile = brandingString(module, branding::IDS_CATALOG_PLUGIN);
        names.TitlePlugInFile = brandingString(module, branding::IDS_TITLE_PLUGIN);
        names.TextLinePlugInFile = brandingString(module, branding::IDS_TEXT_LINE_PLUGIN);
        names.GeneralSettingsFile = brandingString(module, branding::IDS_GENERAL_SETTINGS_FILE);
        names.FreePositionPlugInFile = brandingString(module, branding::IDS_FREE_POSITION_PLUGIN);
        names.DesignerFile = brandingString(module, branding::IDS_DESIGNER_PROGRAM);
        m_context.SetBranding(names);
    }
    // These are read from files in the language folder rather than from the module, so they need
    // no loaded library.
    VatPicture = LoadBitmapFile(QStringLiteral("icon_vat.bmp"));
    NoVatPicture = LoadBitmapFile(QStringLiteral("icon_vat_none.bmp"));
    PurchasePricePicture = LoadBitmapFile(QStringLiteral("icon_price_purchase.bmp"));
    SellingPricePicture = LoadBitmapFile(QStringLiteral("icon_price_selling.bmp"));
    ListPricePicture = LoadBitmapFile(QStringLiteral("icon_price_list.bmp"));
    NoPricePicture = LoadBitmapFile(QStringLiteral("icon_price_none.bmp"));
    library.unload();
    return true;
}

int CAppResources::ShowSplash() const
{
    return callBranding(branding::ShowSplashExport);
}

int CAppResources::ShowInfo() const
{
    return callBranding(branding::ShowInfoExport);
}

int CAppResources::callBranding(const char *exportName) const
{
    // The module is loaded only while it is used, so it hears the language
    // sign anew before each of its windows.
    QLibrary library(ModulePath());
    if (!library.load())
        return 0;
    // Both exports must resolve; if either is missing, the module is still unloaded and 0 is
    // returned.
    const auto init = reinterpret_cast<BrandingInitFunction>(library.resolve(branding::InitExport));
    const auto show = reinterpret_cast<BrandingShowInfoFunction>(library.resolve(exportName));
    std::intptr_t answer = 0;
    if (init && show) {
        const QString sign = m_context.GetTranslation().GetSetting(QStringLiteral("%language_sign"));
        // sign outlives the call, so the UTF-16 pointer stays valid while init runs.
        init(reinterpret_cast<const char16_t *>(sign.utf16()));
        answer = show();
    }
    library.unload();
    return int(answer);
}

QImage CAppResources::LoadBitmapFile(const QString &fileName) const
{
    // No separator is added after the program folder: a folder "/app/" with sign "de" gives
    // "/app/Resource/Bitmaps_de/toolbar.bmp".
    const QString path = m_context.GetProgramFolder() + QStringLiteral("Resource/Bitmaps_") +
                         m_context.GetLanguageSign() + u'/' + fileName;
    return platform::loadPicture(path);
}
