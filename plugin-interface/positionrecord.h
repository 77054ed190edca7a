#pragma once
// One position in memory, written as a position container.
//
// A plug-in (or the host when it builds positions itself) fills the record
// with SetIds and SetBody and writes it with WriteContainer; the bytes are
// then handed on, by a plug-in with SendToHost. Reading goes through
// ReadPositionContainer.

#include "plugin-interface/memstream.h"
#include "plugin-interface/positionbody.h"

#include <cstdint>

struct HostFunctionTable;

class CPositionRecord
{
public:
    CPositionRecord();
    ~CPositionRecord();

    void SetIds(std::uint32_t plugInTyp, std::uint32_t subId, std::uint32_t plugInPositionId);
    // Copies every value. An empty unit text or unit list stands for none.
    void SetBody(std::uint32_t flags, std::uint32_t state, std::uint32_t rangeFirst, double price,
                 std::uint32_t priceDecimals, double quantity, std::uint32_t quantityDecimals,
                 std::uint32_t unitCode, const QString &unitText, const QList<PositionText> &texts,
                 const QList<PositionUnit> &units, std::int32_t manualNumberFlag, const QString &manualNumber);
    // The same from a body as the container reader returns it.
    void SetBody(const PositionBody &body, const QList<PositionUnit> &units);

    // Both empty the target first and write strings in the current form;
    // WriteContainer answers true.
    void WriteBody(CMemStream &target) const;
    // The whole container of version 3; the private data (optional) is taken
    // whole, whatever its stream's position.
    bool WriteContainer(CMemStream &target, const CMemStream *privateData) const;

    // How SendToHost delivers a container.
    enum SendMode { SendAppend = 1, SendInsert = 2, SendReplace = 3 };
    // Hands a whole container stream to the host: append it (host function
    // 1), insert it before `index`, or put it in place of the position at
    // `index` (host function 2, without renumbering when `noRenumber`).
    // True when the host answered 0; false when it refused, for any other
    // mode, or without host or stream.
    static bool SendToHost(int mode, std::intptr_t index, bool noRenumber, const HostFunctionTable *host,
                           const CMemStream *container);
    // Host function 12: the translation of the text in the section (the
    // section "%%%settings" reads a setting); the text itself without host or
    // when the host answers null.
    static QString TranslateText(const QString &text, const QString &section, const HostFunctionTable *host);

private:
    PositionIds m_ids;
    PositionBody m_body;
    QList<PositionUnit> m_units;
};
