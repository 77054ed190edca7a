#pragma once
// The print form a project document owns for its whole life: printing and
// the exports Read it from the chosen form's file before each run.

#include "print/formtemplate.h"

#include "core/projectdocument.h"

class CDocumentForm : public DocumentPart
{
public:
    CFormTemplate Form;

    static CFormTemplate &Of(CProjectDocument &document) { return document.Part<CDocumentForm>().Form; }
};
