#pragma once
// Textzeile's application object: the library of text lines (plug-in 4)
// with its callbacks 1 new, 2 edit, 3 delete query and 4 refresh.

#include "simple-plugins/frame/gui/pluginwindowapp.h"
#include "simple-plugins/textzeile/exefunctions.h"

namespace textzeile {

class CTextZeileApp : public CPlugInWindowApp
{
public:
    CTextZeileApp();

    CExeFunctions &Exe() { return m_exe; }

    // The callbacks' work (arguments as the host passes them).
    std::intptr_t OnNewPosition(std::intptr_t mode, std::intptr_t index);
    std::intptr_t OnEditPosition(std::intptr_t index, std::intptr_t container, std::intptr_t size);
    std::intptr_t OnRefreshPosition(std::intptr_t index, std::intptr_t addressVariable, std::intptr_t sizeVariable);

protected:
    std::vector<std::pair<PlugInCallbackId, PlugInFunction>> Callbacks() const override;
    QString ErrorMessageFallback() const override;
    void OnInitFailed() override;
    void OnLoadFailed() override;

private:
    // Runs the text dialog on `text` and saves on OK.
    std::intptr_t RunDialog(const QString &text);

    CExeFunctions m_exe;
};

// The library's one application object.
CTextZeileApp &App();

}  // namespace textzeile
