#pragma once
// What the branding module "<program>.so" beside the program gives the
// application: the folder and file names of the installation (its strings,
// into the context's BrandingStrings), its bitmap and icon, the
// application title (the setting "%apptitle"), and its start dialog and about
// box. Also the six price pictures of the per-language bitmap folder.
//
// The module is loaded only for each use and freed right after; Load is the
// one use that must find it.

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QString>

class CAppContext;

class CAppResources
{
public:
    // `context` gives the program folder and takes the branding strings; it
    // must outlive this object. `programName` names the module.
    CAppResources(CAppContext &context, const QString &programName);
    ~CAppResources();

    // Reads everything from the module. False after IDS_ERR_BRANDING_NOT_LOADED with the
    // module's path when it cannot be loaded.
    bool Load();
    // The start dialog's answer (branding::SplashAnswer); 0 when
    // the module cannot be loaded or lacks the export.
    int ShowSplash() const;
    // The about box; its answer, 0 when the module cannot be loaded or lacks the export.
    int ShowInfo() const;

    // <program folder>Resource/Bitmaps_<language sign>/<file>; a null image
    // when the file cannot be read.
    QImage LoadBitmapFile(const QString &fileName) const;
    // <program folder><program name>.so
    QString ModulePath() const;

    // Bitmap IDB_BRANDING as the module holds it; decoded only where shown,
    // so start-up does not pay for a picture it does not draw.
    QByteArray BrandingBitmap;
    QIcon Icon;             // icon IDI_PROGRAM, at 32 x 32 and 16 x 16 pixels
    QString Title;          // the setting "%apptitle"; empty when missing
    QImage VatPicture;           // "icon_vat.bmp"
    QImage NoVatPicture;         // "icon_vat_none.bmp"
    QImage PurchasePricePicture; // "icon_price_purchase.bmp"
    QImage SellingPricePicture;  // "icon_price_selling.bmp"
    QImage ListPricePicture;     // "icon_price_list.bmp"
    QImage NoPricePicture;       // "icon_price_none.bmp"

private:
    // Loads the module, hands it the language sign and calls one of its windows.
    int callBranding(const char *exportName) const;
    CAppContext &m_context;
    QString m_programName;
};
