#pragma once
// Handposten's application object: the library of free positions (plug-in
// 3) with its callbacks 5 discount groups, 1 new, 2 edit, 3 delete query
// and 4 refresh.

#include "simple-plugins/frame/gui/pluginwindowapp.h"
#include "simple-plugins/handposten/exefunctions.h"

namespace handposten {

class CHandpostenApp : public CPlugInWindowApp
{
public:
    CHandpostenApp();

    CExeFunctions &Exe() { return m_exe; }

    // The callbacks' work (arguments as the host passes them).
    std::intptr_t OnGetDiscountGroups(std::intptr_t kind, std::intptr_t addressVariable, std::intptr_t sizeVariable);
    std::intptr_t OnNewPosition(std::intptr_t mode, std::intptr_t index, std::intptr_t typedNumber);
    std::intptr_t OnEditPosition(std::intptr_t index, std::intptr_t container, std::intptr_t size);
    std::intptr_t OnRefreshPosition(std::intptr_t index, std::intptr_t addressVariable, std::intptr_t sizeVariable);

    // The last list callback 5 answered with.
    const CByteBuffer &GroupsBuffer() const { return m_groupsBuffer; }

protected:
    std::vector<std::pair<PlugInCallbackId, PlugInFunction>> Callbacks() const override;
    QString ErrorMessageFallback() const override;
    void OnLoaded() override;

private:
    // Runs the free-position dialog on `record` (editing or new) and saves on OK.
    std::intptr_t RunDialog(const FreeItemFields &record, bool editing);

    CExeFunctions m_exe;
    CByteBuffer m_groupsBuffer;
};

// The library's one application object.
CHandpostenApp &App();

}  // namespace handposten
