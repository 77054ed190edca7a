#pragma once
// The document's export commands ("Projekt" / "Exportieren": text or CSV,
// Excel, GAEB), whose dialogs live in exchange/gui: each runs its dialog
// without a parent window on the document's project. The Raumplaner import
// ("Projekt" / "Importieren") appends to the document through the host
// functions, renumbering once at its end.

class CVarnexExeApp;
class CVarnexExeDoc;

// `app` must outlive the document.
void AttachExportCommands(CVarnexExeApp &app, CVarnexExeDoc &document);

// `app` must outlive the document.
void AttachImportCommand(CVarnexExeApp &app, CVarnexExeDoc &document);

// Every command of the document whose code lives in window/ or exchange/:
// the single parts, the exports and the import. `app` must outlive the document.
void AttachDocumentCommands(CVarnexExeApp &app, CVarnexExeDoc &document);
