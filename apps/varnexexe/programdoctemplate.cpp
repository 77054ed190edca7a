/*
 * Extends the project window's template so that each new project document it creates gets the
 * export commands; Factory hands the application a maker of this template.
 */
#include "programdoctemplate.h"

#include "exportcommands.h"

#include "core/gui/varnexexedoc.h"

platform::Document *CProgramDocTemplate::CreateNewDocument()
{
    platform::Document *document = CProjectDocTemplate::CreateNewDocument();
    // Documents of another type are returned without commands.
    if (auto *project = dynamic_cast<CVarnexExeDoc *>(document))
        AttachExportCommands(m_app, *project);
    return document;
}

CVarnexExeApp::DocumentTemplateFactory CProgramDocTemplate::Factory()
{
    return [](CVarnexExeApp &app) { return std::make_unique<CProgramDocTemplate>(app); };
}
