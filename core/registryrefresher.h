#pragma once
// The program's way from renumbering to the plug-ins: callback 4 ("refresh a
// position") of the owning plug-in, called through the function registry.
//
// While a plug-in rebuilds a position, the host functions act on the
// document being renumbered (also when it is not the active one, as while a
// project file is opened) and refuse to change any position list. A rebuilt
// container the host cannot read counts as not refreshed.

#include "core/positionrefresher.h"

#include "plugin-interface/memstream.h"

class CHostFunctions;
class CProjectDocument;

class CRegistryRefresher : public PositionRefresher
{
public:
    // Both must outlive the refresher.
    CRegistryRefresher(CHostFunctions &host, CProjectDocument &document);

    // On 0 `data` and `size` describe the rebuilt container, held by the
    // refresher until its next call.
    std::int32_t RefreshPosition(std::uint32_t plugInTyp, std::uint32_t subId, std::uint32_t index,
                                 const std::uint8_t *&data, std::uint32_t &size) override;

private:
    CHostFunctions &m_host;
    CProjectDocument &m_document;
    CMemStream m_answer;
};
