#pragma once
// The project document's single-parts command (tool bar 32784 "Einzelteile",
// menu 32785 "Einzelteile anzeigen"): every single part of the project,
// multiplied by its position's quantity, merged and priced in the project's
// price display, in the dialog "Einzelteile des Projektes". A position that
// cannot be read ends the command after a program fault report.
//
// The document lives in core/gui and knows nothing of this folder: the
// program attaches the command to each document it makes (Attach).

class CVarnexExeApp;
class CVarnexExeDoc;

class CUnitsCommand
{
public:
    // Adds both commands to the document's command map; `app` and the
    // document must outlive the map's handlers.
    static void Attach(CVarnexExeApp &app, CVarnexExeDoc &document);
    static void OnViewUnits(CVarnexExeApp &app, CVarnexExeDoc &document);
};
