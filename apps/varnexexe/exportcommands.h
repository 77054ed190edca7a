#pragma once
// The document's export commands ("Projekt" / "Exportieren": text or CSV,
// Excel, GAEB), whose dialogs live in exchange/gui: each runs its dialog
// without a parent window on the document's project.

class CVarnexExeApp;
class CVarnexExeDoc;

// `app` must outlive the document.
void AttachExportCommands(CVarnexExeApp &app, CVarnexExeDoc &document);
