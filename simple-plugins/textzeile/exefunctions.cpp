/*
 * Builds a text line's container: the text is written as private string data, a position record
 * gets the text line's ids and a body whose only content is the display texts, and `Store` takes
 * both along with the output stream. Each failure `Store` reports shows the program-fault box with
 * its own source line, and the save then answers 0. Refresh reads the text back from stored
 * private data and saves it again into the given output.
 */
#include "simple-plugins/textzeile/exefunctions.h"

#include "simple-plugins/frame/pluginapp.h"

#include "plugin-interface/positionrecord.h"
#include "plugin-interface/stringdata.h"

namespace textzeile {

namespace {

// The places the program-fault box names for a failed save.
const QString kSource = QStringLiteral("ExeFunctions");
constexpr int kOutputWriteFailedLine = 77;
constexpr int kWriteFailedLine = 87;
constexpr int kHostRefusedLine = 98;

}  // namespace

int CExeFunctions::SaveTextzeile(const QString &text, CMemStream *output)
{
    CMemStream data;
    // A failed write of the private data answers 0 without showing any message.
    if (!WriteStringData(data, text))
        return 0;
    CPositionRecord record;
    record.SetIds(std::uint32_t(PlugInTyp::TextLine), 1, kTextLine);
    // All numeric fields are zero, and the text appears only in the display texts.
    record.SetBody(POSFLAG_NO_NUMBER, 0, 0, 0.0, 0, 0.0, 0, 0, QString(), DisplayTexts(text), {}, 0, QString());
    switch (Store(record, &data, output)) {
    case StoreResult::Stored:
        return 1;
    case StoreResult::OutputWriteFailed:
        App.ErrorMessage(kSource, kOutputWriteFailedLine);
        return 0;
    case StoreResult::WriteFailed:
        App.ErrorMessage(kSource, kWriteFailedLine);
        return 0;
    case StoreResult::HostRefused:
        App.ErrorMessage(kSource, kHostRefusedLine);
        return 0;
    }
    // Reached only for a result the switch does not list; it answers 0 without a message.
    return 0;
}

bool CExeFunctions::Refresh(OwnPosition &position, CMemStream &output)
{
    QString text;
    // A failed read short-circuits without saving, and success requires the save to answer 1.
    return ReadStringData(position.PrivateData, text) && SaveTextzeile(text, &output);
}

}  // namespace textzeile
