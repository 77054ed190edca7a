/*
 * Registers the project document's commands: three exports that each build their dialog from the
 * application's resources, settings and help and run it on the document's project, and an import
 * that keeps renumbering deferred for as long as its dialog runs. AttachDocumentCommands attaches
 * the units command first, then the exports, then the import. Each command's lambda holds the
 * application and the document by reference, so both must still exist whenever a command fires.
 */
#include "exportcommands.h"

#include "core/gui/resources/commandids.h"
#include "core/gui/varnexexeapp.h"
#include "core/gui/varnexexedoc.h"
#include "exchange/gui/dlgexportexcel.h"
#include "exchange/gui/dlgexportgaeb.h"
#include "exchange/gui/dlgexporttext.h"
#include "exchange/gui/dlgimportraumplanerfile.h"

#include "core/functionregistry.h"
#include "core/hostfunctions.h"
#include "window/gui/unitscommand.h"

namespace {

// The environment is built anew for each dialog, so it carries the settings and the document path
// as they are when the command runs; the help callback holds a reference to app.
ExportEnvironment environment(CVarnexExeApp &app, const CVarnexExeDoc &document)
{
    // F1 in an export dialog opens the user guide at the page of its context.
    return ExportEnvironment{app.ResourceModule(), &app.ColorScheme(),    app.Translator(),
                             app.Context(),        app.PriceSettings(),   app.GeneralSettings(),
                             app.MainFrame(),      [&app](int context) { app.OnHelp(context); },
                             document.GetPathName()};
}

// Dialog must be constructible from an environment and a project; exec's result is dropped, so the
// command does the same however the dialog ends.
template <typename Dialog>
void runExport(CVarnexExeApp &app, CVarnexExeDoc &document)
{
    Dialog dialog(environment(app, document), document.Project());
    dialog.exec();
}

}  // namespace

void AttachExportCommands(CVarnexExeApp &app, CVarnexExeDoc &document)
{
    // Each command id maps to one dialog type through runExport.
    document.Commands().add(varnexexe::ID_EXPORT_TEXT, [&app, &document] { runExport<CDlgExportText>(app, document); });
    document.Commands().add(varnexexe::ID_EXPORT_EXCEL,
                            [&app, &document] { runExport<CDlgExportExcel>(app, document); });
    document.Commands().add(varnexexe::ID_EXPORT_GAEB, [&app, &document] { runExport<CDlgExportGaeb>(app, document); });
}

void AttachImportCommand(CVarnexExeApp &app, CVarnexExeDoc &document)
{
    document.Commands().add(varnexexe::ID_IMPORT_RAUMPLANER, [&app, &document] {
        // Every appended position would renumber the whole project and refill
        // its views; the deferral ends however the dialog ends.
        struct Deferral
        {
            CHostFunctions &Host;
            // Members initialise in declaration order, so Host is bound before Previous calls it;
            // what SetDeferredRenumbering returns is what the destructor puts back.
            bool Previous = Host.SetDeferredRenumbering(true);
            ~Deferral() { Host.SetDeferredRenumbering(Previous); }
        } deferral{app.HostFunctions()};
        // The import gets the host function table, not the project, so its appends go through the
        // host functions on which the deferral was set.
        CDlgImportRaumplanerFile dialog(environment(app, document), CFunctionRegistry::GetHostFunctionTable());
        dialog.exec();
    });
}

void AttachDocumentCommands(CVarnexExeApp &app, CVarnexExeDoc &document)
{
    CUnitsCommand::Attach(app, document);
    AttachExportCommands(app, document);
    AttachImportCommand(app, document);
}
