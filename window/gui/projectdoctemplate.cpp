/*
 * Builds project documents and their windows for the application's document framework.
 * CreateNewDocument makes a CVarnexExeDoc from the application's settings and services, binds its
 * price and VAT display commands, then runs the optional setup callback. CreateNewFrame makes a
 * CVarnexExeView whose print, direct print and preview commands go through PrintServices, wraps it
 * in a CChildFrame and adds the view to the document. Factory packs construction into a callable
 * that the application invokes with itself.
 */
#include "window/gui/projectdoctemplate.h"

#include "core/gui/resources/commandids.h"
#include "core/gui/varnexexedoc.h"
#include "window/gui/appdialogenvironment.h"
#include "window/gui/childframe.h"
#include "window/gui/printjob.h"
#include "window/gui/resources/dialogids.h"
#include "window/gui/varnexexeview.h"

// The one resource id serves both as the template's id and as the key of the string the
// application looks up for it.
CProjectDocTemplate::CProjectDocTemplate(CVarnexExeApp &app, DocumentSetup setup)
    : platform::DocumentTemplate(varnexexe::IDR_PROJECTTYPE, app.GetString(varnexexe::IDR_PROJECTTYPE)), m_app(app),
      m_setup(std::move(setup))
{
}

platform::Document *CProjectDocTemplate::CreateNewDocument()
{
    CVarnexExeApp &app = m_app;
    // The lambda keeps only a reference to the application and looks the main frame up on each
    // call, so it does nothing while there is no main frame.
    const auto translateMenu = [&app] {
        if (CMainFrame *frame = app.MainFrame())
            frame->TranslateDocumentMenu();
    };
    auto *document =
        new CVarnexExeDoc({app.GeneralSettings(), app.Dialogs(), app.HostFunctions(), app.Context(), translateMenu});
    // The form's price picture buttons are commands of the document.
    document->Commands().add(varnexexe::IDC_PRICE_DISPLAY, [document] { document->OnPriceDisplay(); });
    document->Commands().add(varnexexe::IDC_VAT_DISPLAY, [document] { document->OnToggleVat(); });
    // The setup runs after the built-in commands are added and is skipped when the template holds
    // an empty setup.
    if (m_setup)
        m_setup(m_app, *document);
    return document;
}

QMdiSubWindow *CProjectDocTemplate::CreateNewFrame(platform::Document *document)
{
    CVarnexExeApp &app = m_app;
    const auto commandsChanged = [&app] {
        if (CMainFrame *frame = app.MainFrame())
            frame->UpdateCommandUI();
    };
    CPlugInManager &plugIns = app.PlugIns();
    auto *view = new CVarnexExeView({app, app.ColorScheme(), app.GeneralSettings(), app.PriceSettings(),
                                     commandsChanged, app.HostFunctions(), app.GetHostContext(),
                                     [&plugIns](PlugInTyp typ) { return plugIns.GetSubId(typ); }});
    // Print and direct print share this lambda; it fetches the document on each run and does
    // nothing when the view has none.
    const auto print = [&app, view] {
        if (CVarnexExeDoc *document = view->GetDocument())
            PrintProject(PrintServices(app), *document, view->window());
    };
    view->Commands().add(varnexexe::ID_FILE_PRINT, print);
    view->Commands().add(varnexexe::ID_FILE_PRINT_DIRECT, print);
    view->Commands().add(varnexexe::ID_FILE_PRINT_PREVIEW, [&app, view] {
        if (CVarnexExeDoc *document = view->GetDocument())
            PreviewProject(PrintServices(app), *document, view->window());
    });
    auto *frame = new CChildFrame(view);
    document->AddView(view);
    return frame;
}

PrintJobServices CProjectDocTemplate::PrintServices(CVarnexExeApp &app)
{
    return PrintJobServices{AppDialogEnvironment(app), app.Context(), app.PriceSettings(), app.GeneralSettings(),
                            app.Printer(), app.GetTitle()};
}

CVarnexExeApp::DocumentTemplateFactory CProjectDocTemplate::Factory(DocumentSetup setup)
{
    return [setup](CVarnexExeApp &app) { return std::make_unique<CProjectDocTemplate>(app, setup); };
}
