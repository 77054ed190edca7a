/*
 * Holds the state that a simple plug-in's save reads and does the save's last step. The
 * application object's callback shapes set the mode, the index and the preset number before the
 * library's dialog runs. Store then writes the record either into the caller's stream or into a
 * fresh container that goes to the host with that mode and index.
 */
#include "simple-plugins/frame/exefunctionsbase.h"

#include "plugin-interface/positionrecord.h"

CExeFunctionsBase::CExeFunctionsBase(const CPlugInApp &app) : App(app)
{
}

CExeFunctionsBase::~CExeFunctionsBase() = default;

void CExeFunctionsBase::SetPresetNumber(std::intptr_t text)
{
    // A zero address means no typed number was handed in: the flag stays false and the number
    // empty.
    HasPresetNumber = text != 0;
    PresetNumber = HasPresetNumber ? QString::fromUtf16(reinterpret_cast<const char16_t *>(text)) : QString();
}

QList<PositionText> CExeFunctionsBase::DisplayTexts(const QString &text)
{
    PositionText entry;
    entry.Texts[PositionText::Description] = text;
    entry.Texts[PositionText::DescriptionWithoutRefNr] = text;
    return {entry};
}

CExeFunctionsBase::StoreResult CExeFunctionsBase::Store(const CPositionRecord &record, const CMemStream *privateData,
                                                        CMemStream *output) const
{
    // Only mode 4 with a non-null output writes into the caller's stream; mode 4 without one falls
    // through to the host call.
    if (Mode == IntoStream && output)
        return record.WriteContainer(*output, privateData) ? StoreResult::Stored : StoreResult::OutputWriteFailed;
    CMemStream container;
    if (!record.WriteContainer(container, privateData))
        return StoreResult::WriteFailed;
    // A refresh nested in the host's answer may change Mode and Index; the
    // values go to the host before it can.
    return CPositionRecord::SendToHost(Mode, Index, false, Host, &container) ? StoreResult::Stored
                                                                             : StoreResult::HostRefused;
}
