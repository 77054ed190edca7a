#pragma once
// The feasibility check of one segment: does the chosen device exist in the
// range-colour, orientation and extras; which parts it consists of, which
// property options it takes or sets itself, how many gangs it covers and
// which frame it demands. Also prepares the texts and the priced part list
// of a checked segment.

#include "catalog-plugin/catalogarticle.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class CProductsFile;
class CSegment;
struct CatalogVariantData;

namespace varnex {
class CExeFunctions;
}

class CCheckGeraet
{
public:
    static constexpr std::uint32_t kIntegratedFrame = 20009999u;

    // Neither pointer is owned; `exe` prices the parts (may be null: no parts listed).
    CCheckGeraet(CProductsFile *file, varnex::CExeFunctions *exe) : m_file(file), m_exe(exe) {}
    ~CCheckGeraet();

    // Sets the segment's check results; every failure becomes state 3 with
    // the change mark that names it (0 unknown range-colour, 3 device or part
    // missing, 4 no variant for the extras and orientation).
    void CheckSegment(CSegment &segment, std::uint32_t rangeColourId, std::uint32_t orientation);
    // Fills the texts, parts, parts text and total price of the segment; with
    // `priceFlag` the host prices each part in the project's price mode,
    // otherwise the catalog list price applies.
    void GetDeviceTexts(CSegment &segment, bool priceFlag);

    QString deviceText;
    QString statusText;
    QStringList extrasTexts;
    QStringList informationTexts;
    QStringList secondInformationTexts;
    QStringList validOptionTexts;
    QStringList rejectedOptionTexts;
    QStringList automaticOptionTexts;
    std::vector<CatalogArticle> parts;  // as priced for this segment
    QString partsText;                  // "(A, B)"; empty without parts
    double totalPrice = 0;

private:
    bool MergeData(CSegment &segment, const CatalogVariantData &data, std::vector<std::uint32_t> &automatic);
    bool ResolveGroup(CSegment &segment, std::uint32_t groupOffset, int &choice, std::vector<std::uint32_t> &pending,
                      std::vector<std::uint32_t> &automatic, CatalogVariantData *chosenData);

    CProductsFile *m_file;
    varnex::CExeFunctions *m_exe;
};
