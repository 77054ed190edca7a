#pragma once
// Shared by the catalog plug-in's tests: a small scenario catalog made with
// the catalog builder, a loaded catalog in a temporary folder, and a fake
// host behind a host function table.

#include "catalog-plugin/catalog.h"
#include "catalog-plugin/exefunctions.h"

#include "plugin-interface/testing/fakehosttable.h"

#include "catalog-plugin/builder/catalogdescription.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace catalogtest {

namespace cb = catalogbuilder;

// One insert of a combination under test: device id, extras bits and chosen options.
struct Insert
{
    std::uint32_t device = 0;
    std::uint32_t extras = 0;
    std::vector<std::uint32_t> options = {};
};

// Ids of the scenario catalog.
enum : std::uint32_t {
    RcInserts = 11,        // programme 1 (offered): inserts
    RcFrames = 12,         // programme 1: frames
    RcWithdrawn = 21,      // programme 2, not offered
    DevSwitch = 100,       // vertical extras 0; both orientations extras 5
    DevVerticalExtras1 = 101,
    DevMissingPart = 102,  // listed, but one part is not in the article table
    DevCovers2 = 103,
    DevCovers3 = 104,
    DevIntegratedFrame = 105,  // covers 2, demands 20009999
    DevDemandsFrame = 106,     // demands 20000003
    DevFrameOffset20 = 107,
    DevGroupBC = 108,          // one property group listing options B and C
    DevSetsOptionA = 109,      // sets option A itself (type 3)
    DevGroupNoData = 110,      // a group whose first option selects no data
    DevNested = 111,           // the chosen option's data has a group of its own
    DevTwoGroups = 112,
    DevNotListed = 200,        // in the device table, in no device list
    DevComplete = 50001,
    OptA = 801, OptB = 802, OptC = 803, OptD = 804, OptE = 805, OptUnknown = 899,
    InfoFirst = 1, InfoSecond = 2,
};

// The scenario catalog's description (programme 1 offered with range-colours
// 11 and 12, programme 2 withdrawn with range-colour 21).
cb::CatalogDescription scenarioDescription();

// A catalog written into a temporary folder and loaded.
class LoadedCatalog
{
public:
    explicit LoadedCatalog(const cb::CatalogDescription &description = scenarioDescription());
    CCatalog &catalog() { return *m_catalog; }
    QString folder() const { return m_dir.path() + u'/'; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<CCatalog> m_catalog;
};

// Answers host functions 1, 2, 4, 5, 6, 9, 10 and 11 as the host would and records
// what it was handed. Prices: purchase = list price x factor.
class FakeHost : public FakeHostTable
{
public:
    std::intptr_t Call(HostCommand command, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                       std::intptr_t d) override;

    double factor = 0.5;
    std::uint32_t priceMode = 2;       // the project's PriceMode; 0 switches prices off
    QString suggestedNumber;           // empty: no suggestion (answer 2)
    int answerOfAddAndReplace = 0;

    struct Delivery { HostCommand command; std::intptr_t a, b; QByteArray container; std::intptr_t d; };
    std::vector<Delivery> deliveries;

    // The project for the walks over positions (host functions 4, 5, 6): its
    // containers, replaced in place by an accepted host function 2; the
    // marked indexes; every call of 2, 4, 5 and 6 in order with its index.
    std::vector<QByteArray> project;
    std::vector<std::uint32_t> marked;
    int answerOfMarked = 0;
    int answerOfRefresh = 0;
    std::set<std::intptr_t> refusedReplacements;  // these indexes' replacements are refused (answer 1)
    std::vector<QString> positionNumbers;         // host function 9's numbers of the project's positions
    struct HostCall { HostCommand command; std::intptr_t a; bool operator==(const HostCall &) const = default; };
    std::vector<HostCall> calls;
    std::function<void(HostCommand)> onCall;      // told of every call first
    struct PriceRequest { std::intptr_t kind; QString producer, group; double listPrice; std::uint32_t mode; };
    std::vector<PriceRequest> priceRequests;

private:
    QByteArray m_numberAnswer;
    QByteArray m_positionAnswer;
};

}  // namespace catalogtest
