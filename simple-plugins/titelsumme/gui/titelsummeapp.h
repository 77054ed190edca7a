#pragma once
// Titelsumme's application object: the library of titles and title sums
// (plug-in 2) with its callbacks 1 choice, 2 edit, 3 delete query, 4
// refresh, 20 new title and 21 new title sum.

#include "simple-plugins/frame/gui/pluginwindowapp.h"
#include "simple-plugins/titelsumme/exefunctions.h"

namespace titelsumme {

class CTitelsummeApp : public CPlugInWindowApp
{
public:
    CTitelsummeApp();

    CExeFunctions &Exe() { return m_exe; }

    // The callbacks' work (arguments as the host passes them).
    std::intptr_t OnNewPosition(std::intptr_t mode, std::intptr_t index, std::intptr_t typedNumber);
    std::intptr_t OnNewTitle(std::intptr_t mode, std::intptr_t index, std::intptr_t typedNumber);
    std::intptr_t OnNewTitleSum(std::intptr_t mode, std::intptr_t index);
    std::intptr_t OnEditPosition(std::intptr_t index, std::intptr_t container, std::intptr_t size);
    std::intptr_t OnRefreshPosition(std::intptr_t index, std::intptr_t addressVariable, std::intptr_t sizeVariable);

protected:
    std::vector<std::pair<PlugInCallbackId, PlugInFunction>> Callbacks() const override;
    QString ErrorMessageFallback() const override;
    void OnInitFailed() override;

private:
    // Runs the title dialog on the values and saves on OK.
    std::intptr_t RunTitleDialog(const QString &text, int level, bool manualNumberFlag, const QString &manualNumber);

    CExeFunctions m_exe;
};

// The library's one application object.
CTitelsummeApp &App();

}  // namespace titelsumme
