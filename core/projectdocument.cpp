/*
 * Runs the file and price-display commands of a project document. Opening reads the whole file
 * into a memory stream, hands it to ReadProject, calls the ProjectRead hook and then renumbers
 * with every position refreshed through the given PositionRefresher. Saving writes the image
 * through a SafeFile that is either committed or cancelled. Failures are reported here through the
 * prompt, except the ones ReadProject reports itself. PriceMode is a bit set that the stepping,
 * choice and VAT functions rewrite.
 */
#include "core/projectdocument.h"

#include "core/projectfile.h"
#include "core/resources/stringids.h"
#include "core/stringtable.h"

#include "platform/prompt.h"
#include "platform/safefile.h"

#include <QFile>

#include <new>

namespace {

// The document framework's own reports.
const char16_t kFailedToOpen[] = u"Fehler beim Öffnen des Dokuments.";
const char16_t kInvalidFileName[] = u"Ungültiger Dateiname.";
const char16_t kFailedToSave[] = u"Fehler beim Speichern des Dokuments.";

void showError(const QString &text)
{
    platform::showMessage(text, platform::PromptIcon::Error);
}

}  // namespace

DocumentPart::~DocumentPart() = default;

CProjectDocument::CProjectDocument() = default;
CProjectDocument::~CProjectDocument() = default;

void CProjectDocument::NewProject(std::uint32_t standardPriceMode)
{
    PriceMode = standardPriceMode;
    // Only the level-0 rule is set here.
    m_project.NumberingRules.SetRule(0, NumberingRule{QStringLiteral("#"), 1, 1, QStringLiteral(".")});
}

bool CProjectDocument::OpenProjectFile(const QString &path, std::uint32_t standardPriceMode,
                                       PositionRefresher &plugins)
{
    try {
        QFile file(path);
        // An unopenable or oversized file gets the same message.
        if (!file.open(QIODevice::ReadOnly) || file.size() > maxProjectFileSize) {
            showError(QString::fromUtf16(kFailedToOpen));
            return false;
        }
        // When the image cannot be held the stream stays empty and the
        // reader reports the file as damaged.
        CMemStream image;
        image.LoadFromFile(file);
        file.close();
        // PriceMode is taken before the read, so it keeps the new value even when the file is
        // refused.
        PriceMode = standardPriceMode;
        // ReadProject has already shown its own message, so nothing more is shown here.
        if (!ReadProject(m_project, image))
            return false;
        ProjectRead();
    } catch (const std::bad_alloc &) {
        showError(QString::fromUtf16(kFailedToOpen));
        return false;
    }
    // Runs outside the try because RenumberPositions turns allocation failures into false itself.
    if (!m_project.RenumberPositions(true, plugins)) {
        showError(GetString(varnexexe::IDS_ERR_PROJECT_LOAD));
        return false;
    }
    return true;
}

bool CProjectDocument::SaveProjectFile(const QString &path) const
{
    platform::SafeFile file(path);
    // A target that cannot be opened is reported as a bad file name.
    if (!file.open()) {
        showError(QString::fromUtf16(kInvalidFileName));
        return false;
    }
    try {
        CMemStream image;
        WriteProject(m_project, image);
        const QByteArrayView bytes(image.GetData(), qsizetype(image.GetLength()));
        if (file.write(bytes) && file.commit())
            return true;
    } catch (const std::bad_alloc &) {
    }
    // Reached on a failed write or commit, or an allocation failure; cancelling drops the
    // temporary file.
    file.cancel();
    showError(QString::fromUtf16(kFailedToSave));
    return false;
}

bool CProjectDocument::ToggleVat()
{
    // Unchanged when no price is shown or when PriceMode is the VAT bit alone; otherwise the XOR
    // flips only the VAT bit.
    if (PriceMode == 0 || PriceMode == PRICEMODE_WITH_VAT)
        return false;
    PriceMode ^= PRICEMODE_WITH_VAT;
    return true;
}

std::uint32_t CProjectDocument::NextPriceMode(std::uint32_t mode)
{
    // The default covers 0 and a mode with no price bit. The price bits are tested in order, so
    // PRICEMODE_PURCHASE | PRICEMODE_WITH_VAT steps to PRICEMODE_SELLING | PRICEMODE_WITH_VAT.
    std::uint32_t next = PRICEMODE_PURCHASE;
    if (mode & PRICEMODE_PURCHASE)
        next = PRICEMODE_SELLING;
    else if (mode & PRICEMODE_SELLING)
        next = PRICEMODE_LIST;
    else if (mode & PRICEMODE_LIST)
        next = 0;
    // Stepping from list to 0 drops the VAT bit, so the next step starts at purchase without VAT.
    if (next != 0 && (mode & PRICEMODE_WITH_VAT))
        next |= PRICEMODE_WITH_VAT;
    return next;
}

std::uint32_t CProjectDocument::PriceModeFromChoice(std::uint32_t choice, bool withVat)
{
    // Choice 0 shows no price, so the VAT box is ignored.
    if (choice == 0)
        return 0;
    return withVat ? (choice | PRICEMODE_WITH_VAT) : choice;
}
