/*
 * Builds the sample project in memory with the print fixture's helpers and writes it through the
 * project model's own writer. The header and customer fields come first, then the positions in
 * reading order, then one renumber. The project is serialised into a memory stream and saved in
 * one call, whose result is returned.
 */
#include "apps/varnexexe/testing/sampleproject.h"

#include "core/projectfile.h"
#include "platform/safefile.h"
#include "plugin-interface/testing/streambytes.h"
#include "print/testing/printfixture.h"

using namespace print_fixture;

namespace testing_support {

namespace {

// A single part with the VX1 and Varnex fields filled in; the quantity is one unless given.
PositionUnit varnexPart(const QString &refNr, const QString &description, double listPrice, double quantity = 1)
{
    return part(refNr, description, listPrice, quantity, QStringLiteral("VX1"), QStringLiteral("Varnex"));
}

}  // namespace

bool writeSampleProject(const QString &path)
{
    CProjectData project;
    project.ProjectNr = QString::fromUtf16(kSampleProjectNr);
    project.ProjectInfo = QString::fromUtf16(kSampleProjectInfo);
    project.CustomerSalutation = QStringLiteral("Familie");
    project.CustomerName1 = QStringLiteral("Jörg und Anna Weber");
    project.CustomerStreet = QStringLiteral("Lindenstraße 12");
    project.CustomerZipCode = QStringLiteral("79098");
    project.CustomerCity = QStringLiteral("Freiburg");

    // This switch is built apart from the list so that its state can be set to incomplete before
    // it is added.
    Position incompleteSwitch = catalog(
        1, 3, {text("Wechselschalter, 1011, 1101, 1201", "Wechselschalter", "Linea", "reinweiß")},
        {varnexPart("1011", "Rahmen 1-fach", 3.10), varnexPart("1101", "Wechselschalter-Einsatz", 7.85)});
    incompleteSwitch.State = POSSTATE_INCOMPLETE;
    Position assembly = freePosition(QStringLiteral("Montage Elektriker"), 6.5, QStringLiteral("Std."), 52.00);
    // One quantity decimal, as the 6.5 hours need.
    assembly.QuantityDecimals = 1;

    // The numbers passed to titleSum are list indexes, counted from 0: 0 and 5 are the Erdgeschoss
    // title and the text line just before its sum; 7 and 10 are the Obergeschoss title and the
    // assembly.
    addPositions(project, {
        title(QStringLiteral("Erdgeschoss")),
        catalog(1, 4,
                {text("Rahmen 2-fach waagerecht, 1012", "Rahmen 2-fach waagerecht", "Linea", "reinweiß"),
                 text("Steckdose SCHUKO, 2010", "Steckdose SCHUKO", "Linea", "reinweiß"),
                 text("Steckdose SCHUKO mit Klappdeckel, 2015", "Steckdose SCHUKO mit Klappdeckel", "Linea",
                      "reinweiß")},
                {varnexPart("1012", "Rahmen 2-fach", 4.20), varnexPart("2010", "Steckdose SCHUKO", 5.35),
                 varnexPart("2015", "Steckdose SCHUKO mit Klappdeckel", 8.90)}),
        catalog(1, 6, {text("Aus-/Wechselschalter, 1011, 1101, 1201", "Aus-/Wechselschalter", "Linea", "reinweiß")},
                {varnexPart("1011", "Rahmen 1-fach", 3.10), varnexPart("1101", "Wechselschalter-Einsatz", 7.85),
                 varnexPart("1201", "Wippe", 2.40)}),
        catalog(2, 2, {text("Bewegungsmelder 180°, 3050", "Bewegungsmelder 180°", "Quadra", "anthrazit")},
                {varnexPart("3050", "Bewegungsmelder 180°", 64.90)}),
        freePosition(QStringLiteral("Kabel NYM-J 3x1,5 mm²"), 120, QStringLiteral("m"), 0.89),
        textLine(QStringLiteral("Leitungen unter Putz, Schlitze bauseits")),
        titleSum(QStringLiteral("Summe Erdgeschoss"), 0, 5),
        title(QStringLiteral("Obergeschoss")),
        incompleteSwitch,
        catalog(1, 2, {text("Antennendose, 4020, 1011", "Antennendose", "Quadra", "schwarz")},
                {varnexPart("4020", "Antennendose TV/SAT", 12.60), varnexPart("1011", "Rahmen 1-fach", 3.10)}),
        assembly,
        titleSum(QStringLiteral("Summe Obergeschoss"), 7, 10),
    });
    // Numbers are assigned once, after every position is in place.
    renumber(project);

    // WriteProject fills the memory stream, and saveFile's result becomes this function's result.
    CMemStream image;
    WriteProject(project, image);
    return platform::saveFile(path, contentOf(image));
}

}  // namespace testing_support
