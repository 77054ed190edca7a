/*
 * Reads the Raumplaner import settings from an XML file and turns imported rooms and devices into
 * position records for the host. Loading runs constructor, Load, LoadFileText (presence and size
 * checks), ConvertFileText (UTF-16LE after a byte-order mark, otherwise Windows-1252) and
 * LoadText, which walks content, header and settings to fill the colours, the per-type names and
 * k/e codes, and the lamp price. AddTitel, AddDevice and AddFreePosition each build their
 * plug-in's private data stream plus a CPositionRecord and hand both to send, which writes the
 * container and appends it through the host. Each failure is shown to the user as a message and
 * reported by the return value.
 */
#include "exchange/importelektroplussettings.h"

#include "core/appcontext.h"
#include "core/xmldocument.h"
#include "platform/prompt.h"
#include "platform/stringformat.h"
#include "platform/textcodec.h"
#include "plugin-interface/hostcalls.h"
#include "plugin-interface/positionrecord.h"

#include <QFile>

namespace {

constexpr char16_t kFileName[] = u"ImportElektroplus.xml";
// A combination's frame is the catalog's n-gang frame.
constexpr std::uint32_t kFrameBase = 10000000;
// Most slots a combination may have; AddDevice refuses an item with more gang types than this
// before anything is written.
constexpr int kMaxGangs = 5;

// The settings' children by name: the element, its device type and whether
// it carries codes (k, e) or the lamp price (p).
struct DeviceElement
{
    const char16_t *Element;
    std::int32_t Type;
};

// LoadText looks each entry up on its own through findChild, so the order of these children in the
// file does not matter and a missing one is skipped.
const DeviceElement kDeviceElements[] = {
    {u"device_switch", RaumplanerSwitch},       {u"device_poweroutlet", RaumplanerPowerOutlet},
    {u"device_antenna", RaumplanerAntenna},     {u"device_telefone", RaumplanerTelephone},
    {u"device_lamp", RaumplanerLamp},
};

void message(const QString &text)
{
    platform::showMessage(text);
}

// Reads the attributes of the element the document currently stands on, the header in LoadText.
// Only program "Varnex" with version 1.0 passes without asking; for anything else the user
// decides, and No makes LoadText return false without a further message.
bool accepted(const CXmlDocument &xml)
{
    const QString program = xml.GetCurrentAttribute(u"program");
    const QString major = xml.GetCurrentAttribute(u"fvmajor");
    const QString minor = xml.GetCurrentAttribute(u"fvminor");
    if (program == u"Varnex" && major == u"1" && minor == u"0")
        return true;
    const QString question = QStringLiteral("Die Datei mit den Einstellungen entspricht nicht den Vorgaben!\n\n")
        + QStringLiteral("Soll:\n") + QStringLiteral("Programm:Varnex Version:1.0\n\n")
        + QStringLiteral("In der zu lesenden Datei stehen folgende Informationen:\n") + QStringLiteral("Programm:")
        + program + QStringLiteral(" Version:") + major + u'.' + minor + QStringLiteral("\n\n")
        + QStringLiteral("Es können Fehler auftreten!") + QStringLiteral("Trotzdem importieren?");
    return platform::prompt().ask(question, QString(), platform::PromptButtons::YesNo,
                                  platform::PromptIcon::Question)
        == platform::AnswerYes;
}

// Finds a child of the level that the document is in by its name, whatever
// stands before it: the level is entered afresh, so the search starts at its
// first child. The document must be inside "content" > level.
bool findChild(CXmlDocument &xml, QStringView name)
{
    // Leaving and re-entering both levels resets the search position, so each lookup in LoadText
    // finds its child even when an earlier lookup has moved past it.
    xml.LeaveElement();
    xml.LeaveElement();
    xml.EnterElement();
    xml.EnterElement();
    return xml.FindElement(name);
}

// Writes the container and appends it; the two messages for the two failures.
CImportElektroplusSettings::WriteResult send(const CPositionRecord &record, const CMemStream &privateData,
                                             const HostFunctionTable *host, const QString &writeFailed,
                                             const QString &addFailed)
{
    // The container is copied into one contiguous buffer so that its address and size can be
    // passed to the host as integers. A non-zero return from AddPosition counts as failure; either
    // failure shows exactly one of the two messages.
    CMemStream container;
    CByteBuffer bytes;
    if (!record.WriteContainer(container, &privateData) || !container.CopyTo(bytes)) {
        message(writeFailed);
        return CImportElektroplusSettings::WriteResult::Failed;
    }
    if (CallHost(host, HostCommand::AddPosition, 0, 0, std::intptr_t(bytes.GetData()), std::intptr_t(bytes.GetSize()))
        != 0) {
        message(addFailed);
        return CImportElektroplusSettings::WriteResult::Failed;
    }
    return CImportElektroplusSettings::WriteResult::Written;
}

// A single text entry with only the description set; used as the record's visible text.
QList<PositionText> firstText(const QString &text)
{
    PositionText entry;
    entry.Texts[PositionText::Description] = text;
    return {entry};
}

}  // namespace

CImportElektroplusSettings::CImportElektroplusSettings(const QString &path)
{
    // The result of Load is dropped: on failure every value keeps its default, and the reason has
    // already been shown.
    Load(path);
}

QString CImportElektroplusSettings::DefaultPath(const CAppContext &context)
{
    return context.GetProgramFolder() + context.GetBranding().ProgramDataFolder + u'/' + QString::fromUtf16(kFileName);
}

bool CImportElektroplusSettings::LoadFileText(const QString &path, QString &text)
{
    // Cleared first, so each failing return leaves the text empty.
    text.clear();
    if (path.isEmpty()) {
        message(QStringLiteral("Keine Datei angegeben!"));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        message(QStringLiteral("Datei kann nicht geöffnet werden!"));
        return false;
    }
    // The size can change while the file is read: what was read counts too.
    const QByteArray bytes = file.size() > kMaxFileSize ? QByteArray() : file.read(kMaxFileSize + 1);
    if (file.size() > kMaxFileSize || bytes.size() > kMaxFileSize) {
        message(QStringLiteral("Die Datei ist zu groß für den Import (höchstens 16 MB)."));
        return false;
    }
    return ConvertFileText(bytes, text);
}

bool CImportElektroplusSettings::ConvertFileText(const QByteArray &bytes, QString &text)
{
    text.clear();
    const qsizetype n = bytes.size();
    QString converted;
    if (n >= 2 && quint8(bytes[0]) == 0xFF && quint8(bytes[1]) == 0xFE) {
        // Skips the two-byte mark and drops an odd trailing byte: 7 bytes leave 5, masked to 4,
        // giving 2 characters. Text after the first NUL character is then cut off.
        converted = platform::fromUtf16LE(QByteArrayView(bytes).sliced(2, (n - 2) & ~qsizetype(1)));
        if (const qsizetype nul = converted.indexOf(QChar(0)); nul >= 0)
            converted.truncate(nul);
    } else {
        // Without the mark each byte is one character, and the text ends at the first NUL byte.
        const qsizetype nul = bytes.indexOf('\0');
        converted = platform::fromWindows1252(QByteArrayView(bytes).first(nul >= 0 ? nul : n));
    }
    // Fewer characters than half the bytes: the text stopped at a NUL early.
    if (converted.size() < n / 2 - 20) {
        message(QStringLiteral("Fehler beim Konvertieren des Dateiinhalts zu einem String (enthält eventuell binäre "
                               "Daten)."));
        return false;
    }
    text = converted;
    return true;
}

bool CImportElektroplusSettings::Load(const QString &path)
{
    QString text;
    if (!LoadFileText(path, text)) {
        // Shown in addition to the message LoadFileText already gave, so a failed read reports
        // twice.
        message(QStringLiteral("Datei ..\\Progdata\\ImportElektroplus.xml konnte nicht geöffnet werden!"));
        return false;
    }
    return LoadText(text);
}

bool CImportElektroplusSettings::LoadText(const QString &text)
{
    CXmlDocument xml;
    xml.SetDocument(text);
    if (!xml.FindElement(u"content")) {
        message(QStringLiteral("Kein Abschnitt 'Content' in XML-Datei"));
        return false;
    }
    xml.EnterElement();
    if (!xml.FindElement(u"header")) {
        message(QStringLiteral("Kein Abschnitt 'Header' in XML-Datei"));
        return false;
    }
    // A header the user refused, or a missing settings element, ends loading without another
    // message.
    if (!accepted(xml) || !xml.FindElement(u"settings"))
        return false;
    xml.EnterElement();
    // A missing child leaves its values at 0 and empty.
    if (findChild(xml, u"colourinsert"))
        ColourInsert = LeadingInt32(xml.GetCurrentAttribute(u"value"));
    if (findChild(xml, u"colourframe"))
        ColourFrame = LeadingInt32(xml.GetCurrentAttribute(u"value"));
    for (const DeviceElement &device : kDeviceElements) {
        if (!findChild(xml, device.Element))
            continue;
        // Names and codes are stored by device type, so GetDeviceName and GetDeviceCodes can index
        // them directly by the type.
        m_names[device.Type] = xml.GetCurrentAttribute(u"name");
        if (device.Type == RaumplanerLamp) {
            bool ok = false;
            // Only a leading number in "p" is taken; when none can be read, the price falls back
            // to 0.0 rather than keeping an earlier value.
            const double price = platform::parseDoublePrefix(xml.GetCurrentAttribute(u"p"), nullptr, &ok);
            LampPrice = ok ? price : 0.0;
        } else {
            m_codes[device.Type] = {LeadingInt32(xml.GetCurrentAttribute(u"k")),
                                    LeadingInt32(xml.GetCurrentAttribute(u"e"))};
        }
    }
    return true;
}

QString CImportElektroplusSettings::GetDeviceName(std::int32_t type) const
{
    // Types outside switch to lamp get a visible error text instead of an out-of-range index.
    if (type < RaumplanerSwitch || type > RaumplanerLamp)
        return QStringLiteral("### Fehler ###");
    return m_names[type];
}

const CImportElektroplusSettings::DeviceCodes *CImportElektroplusSettings::GetDeviceCodes(std::int32_t type) const
{
    // Null for any type IsCombinationDevice rejects; AddDevice turns that into a refusal.
    return IsCombinationDevice(type) ? &m_codes[type] : nullptr;
}

CImportElektroplusSettings::WriteResult CImportElektroplusSettings::AddTitel(const RaumplanerRoom &room,
                                                                             const HostFunctionTable *host) const
{
    // TitleData: version 3, the text, the outline level.
    constexpr std::uint32_t level = 1;
    // The outline level is written both into the title data and into the record body, and both
    // must agree.
    CMemStream data;
    data.WriteDWord(3);
    data.WriteString(room.Name);
    data.WriteDWord(level);
    CPositionRecord record;
    record.SetIds(std::uint32_t(PlugInTyp::Title), 1, 1);
    record.SetBody(POSFLAG_TITLE, 0, 0, 0.0, 0, 0.0, 0, level, QString(), firstText(room.Name), {}, 0, QString());
    return send(record, data, host, QStringLiteral("Error: CDlgImportRaumplanerFile::AddTitel"),
                QStringLiteral("Titel hinzufügen fehlgeschlagen"));
}

CImportElektroplusSettings::WriteResult CImportElektroplusSettings::AddDevice(const RaumplanerItem &item,
                                                                              const HostFunctionTable *host) const
{
    // A plain item becomes a one-slot combination of its own type, so single devices and merged
    // combinations share one data layout.
    const QList<std::int32_t> gangs = item.IsCombination() ? item.Types : QList<std::int32_t>{item.Type};
    if (gangs.size() > kMaxGangs)
        return WriteResult::Refused;
    // KombinationData version 1: a vertical combination, the frame, then one
    // insert per slot, none with extras beyond the code's or with options.
    CMemStream data;
    data.WriteDWord(1);
    data.WriteByte(1);
    data.WriteByte(0);
    data.WriteDWord(std::uint32_t(ColourInsert));
    data.WriteDWord(std::uint32_t(ColourFrame));
    data.WriteByte(std::uint32_t(gangs.size()));
    // The frame id is derived from the slot count, for example a two-slot combination gets
    // kFrameBase + 2.
    data.WriteDWord(kFrameBase + std::uint32_t(gangs.size()));
    data.WriteDWord(0);
    data.WriteByte(0);
    for (std::int32_t type : gangs) {
        const DeviceCodes *codes = GetDeviceCodes(type);
        // The refusal comes before send, so a partly written stream is dropped, nothing reaches
        // the host and no message is shown.
        if (!codes)
            return WriteResult::Refused;
        data.WriteDWord(std::uint32_t(codes->K));
        data.WriteDWord(std::uint32_t(codes->E));
        data.WriteByte(0);
    }
    // Until the catalog plug-in rebuilds it, the combination is faulty and unpriced.
    CPositionRecord record;
    record.SetIds(std::uint32_t(PlugInTyp::Catalog), 1, 1);
    // The item's quantity goes into the body as a double; the unit price stays 0.0 because the
    // combination is flagged faulty.
    record.SetBody(POSFLAG_PRICED | POSFLAG_HAS_UNITS, POSSTATE_FAULTY, 1, 0.0, 2, double(item.Quantity), 0, 1,
                   QString(), firstText(item.Name), {}, 0, QString());
    const QString failed = QStringLiteral("Gerät hinzufügen fehlgeschlagen");
    return send(record, data, host, failed, failed);
}

CImportElektroplusSettings::WriteResult CImportElektroplusSettings::AddFreePosition(const RaumplanerItem &item,
                                                                                    const HostFunctionTable *host) const
{
    // The free position takes its description and price from the settings' lamp entry, not from
    // the item; the item only supplies the quantity.
    const QString &name = m_names[RaumplanerLamp];
    // FreeItemData version 2: unit, article number, description, price, range value, orderable.
    CMemStream data;
    data.WriteDWord(2);
    data.WriteString(QString());
    data.WriteString(QString());
    data.WriteString(name);
    data.WriteDouble(LampPrice);
    data.WriteDWord(1);
    data.WriteByte(0);
    CPositionRecord record;
    record.SetIds(std::uint32_t(PlugInTyp::FreePosition), 1, 1);
    record.SetBody(POSFLAG_PRICED, 0, 1, LampPrice, 2, double(item.Quantity), 2, 0, QString(), firstText(name), {}, 0,
                   QString());
    const QString failed = QStringLiteral("Freie Position hinzufügen fehlgeschlagen");
    return send(record, data, host, failed, failed);
}
