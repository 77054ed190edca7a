#pragma once
// Turns a project into the flat lines that the positions list, printing and
// the three exports read: one PrintLine per position (position mode) or per
// merged single part between the lines of titles and title sums (single-parts
// mode), optionally one GaebLine per line and one PgSumLine per priced single
// part, and the run's grand total.
//
// The builder decodes each position's container, numbers with a fresh
// CPositionCounter on the project's numbering rules and prices through
// CPriceCalculator at the project's selling-price level; it never calls a
// plug-in and never changes the project. Quantities and prices are written
// locale-free, "%.*f" with the container's decimals clamped to 0..10.
//
// Who passes what: the positions list uses position mode with the project's
// PriceMode, no GAEB or price-group list and article numbers; printing and
// the exports call CreatePrintData with the chosen form (its PriceMode and
// options), the form template's HasSourcePosNr and their article-number
// choice (the GAEB export always with article numbers).

#include "core/pgsumline.h"
#include "print/gaebline.h"
#include "print/printline.h"

#include "plugin-interface/positionbody.h"

#include <QList>

#include <cstdint>

class CGeneralSettings;
class CPositionCounter;
class CPriceCalculator;
class CPriceSettings;
class CProjectData;
struct FormEntry;

class CPrintDataBuilder
{
public:
    // Not owned; all three must outlive the builder. The general settings
    // give the unit names, the price settings the VAT rate and the factors.
    CPrintDataBuilder(const CProjectData &project, const CPriceSettings &prices, const CGeneralSettings &general);
    ~CPrintDataBuilder();

    // Each builder empties `lines` and the lists it is given first. On true the
    // lists are complete and `total` holds the grand total. On false `total` is
    // untouched and the lines are no bill to print: the failure was reported
    // to the user (a message or a program fault) before the builder returned.

    // Position mode: line i is position i, also for a position whose
    // container cannot be decoded: the first such position of the run is
    // reported as a program fault, and each gets a line with the error state,
    // the kind its header gives (if any), no number, "Fehler" as prices and
    // no GAEB kind; it adds nothing to the total. False only when memory ran out.
    bool CreatePrintPositionData(QList<PrintLine> &lines, std::uint32_t priceMode, double &total,
                                 QList<GaebLine> *gaebLines, QList<PgSumLine> *pgSumLines,
                                 bool withArticleNumbers) const;

    // Single-parts mode: the single parts of the positions, each multiplied
    // by its position's quantity, listed after the line of the title or title
    // sum before them (or all in one list with `noUnderPos`, which drops the
    // title lines), merged with `addSame` (AddSameUnits). False when a container
    // cannot be decoded or a position has the error state (IDS_ERR_NO_SINGLE_PARTS).
    bool CreatePrintDataUnits(QList<PrintLine> &lines, std::uint32_t priceMode, double &total, bool addSame,
                              bool noUnderPos, QList<GaebLine> *gaebLines, QList<PgSumLine> *pgSumLines,
                              bool compareSourcePosNr, bool withArticleNumbers) const;

    // The builder the form asks for: single-parts mode with its
    // PrintUnitsAsPositions (with its AddSamePositions and NoUnderPos), else
    // position mode; prices by its PriceMode. `compareSourcePosNr` is the form
    // template's HasSourcePosNr.
    bool CreatePrintData(const FormEntry &form, bool compareSourcePosNr, bool withArticleNumbers,
                         QList<PrintLine> &lines, double &total, QList<GaebLine> *gaebLines,
                         QList<PgSumLine> *pgSumLines) const;

    // Merges equal single parts in place: a later part equal to an earlier
    // one (article number, price group, list price, producer; the description
    // too when the article number is empty; the source position number too
    // with `compareSourcePosNr`) adds its quantity to the earlier one. Parts
    // left with quantity 0 are removed; the order of the rest is kept.
    static void AddSameUnits(QList<PositionUnit> &units, bool compareSourcePosNr);

    // Merges the lines of equal producer and price group (without regard to
    // the case of A to Z), sets Sum to Gross (`withTax`) or Net and sorts by
    // price group, again without regard to case.
    static void CreatePgSummenData(QList<PgSumLine> &lines, bool withTax);

private:
    struct Run;

    // The line of one decoded position (both modes).
    void AddPrintPrintPositionData(Run &run, const PositionIds &ids, const PositionBody &body,
                                   const QList<PositionUnit> &units, QList<PgSumLine> *pgSumLines) const;
    // One line per single part.
    void AddPrintDataUnits(Run &run, const QList<PositionUnit> &units) const;
    void AddUndecodableLine(Run &run, qsizetype index) const;
    QString UnitName(std::uint32_t unitFlags, std::uint32_t unitCode, const QString &unitText) const;

    void BuildPositions(Run &run) const;
    bool BuildUnits(Run &run, bool addSame, bool noUnderPos, bool compareSourcePosNr) const;

    const CProjectData &m_project;
    const CPriceSettings &m_prices;
    const CGeneralSettings &m_general;
};
