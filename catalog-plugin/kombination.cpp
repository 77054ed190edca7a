/*
 * Keeps one combination's choices in its segments, checks them through the checker, and turns them
 * into position texts and article units. Segment 0 is the frame and segments 1 to n are the
 * inserts of kind 1, while kind 2 uses segment 1 alone. SetKind builds the segment list that every
 * other method indexes, so it must come first. Check fills in the states and flags, AckChanges
 * adopts the options the check changed, and BuildTexts reads the checker's texts segment by
 * segment.
 */
#include "catalog-plugin/kombination.h"

#include "catalog-plugin/catalog.h"
#include "catalog-plugin/exefunctions.h"
#include "catalog-plugin/pluginstrings.h"
#include "catalog-plugin/resources/stringids.h"

#include "platform/stringformat.h"

#include <algorithm>

using varnex::GetString;

namespace {

const QString kSource = QStringLiteral("Kombination");

PositionText line(const QString &first, const QString &second, const QString &programme = QString(),
                  const QString &colour = QString())
{
    PositionText t;
    t.Texts = {first, second, programme, colour};
    return t;
}

}  // namespace

CKombination::CKombination(CCatalog &catalog, varnex::CExeFunctions *exe)
    : m_catalog(catalog), m_checker(&catalog.ProductsFile(), exe)
{
}

CKombination::~CKombination() = default;

// Clearing first means an invalid kind keeps the old kind but leaves no segments, and the methods
// that need two segments then do nothing.
void CKombination::SetKind(int kind)
{
    m_segments.clear();
    if (kind != 1 && kind != 2) {
        varnex::ErrorMessage(kSource, __LINE__);
        return;
    }
    m_kind = kind;
    for (int i = 0; i < (kind == 1 ? 6 : 2); ++i)
        m_segments.push_back(std::make_unique<CSegment>());
    if (kind == 2) {
        m_n = 1;
        m_frameRangeColour = 0;
    }
}

// Any kind other than 1 becomes 1, including 0 before the first SetKind; the result is always 1.
int CKombination::ToggleKind()
{
    SetKind(m_kind == 1 ? 2 : 1);
    return 1;
}

bool CKombination::IsDeviceIdOf(std::uint32_t deviceId, int kind)
{
    if (kind == 1)
        return deviceId < 50000;
    if (kind == 2)
        return deviceId >= 50000 && deviceId <= 99999;
    return false;
}

bool CKombination::HasIntegratedFrame() const
{
    return !m_segments.empty() && m_segments[0]->deviceId == CCheckGeraet::kIntegratedFrame;
}

// Only kind 1 with a frame of its own has a picture.
std::uint32_t CKombination::FramePicture() const
{
    return !m_segments.empty() && IsCombination() && HasFrame() ? m_segments[0]->picture : 0;
}

// Taken in 64 bits so that an empty segment list gives -1 rather than wrapping. Example: n 5 with
// kind 2's two segments gives 1.
int CKombination::LastInsert() const
{
    const std::int64_t last = std::int64_t(m_segments.size()) - 1;
    return int(std::min<std::int64_t>(m_n, last));
}

void CKombination::CheckSegment(CSegment &segment, std::uint32_t rangeColourId)
{
    m_checker.CheckSegment(segment, rangeColourId, m_orientation);
    AddFlags(segment);
}

// Each segment sets at most one flag, and the changed-options flag needs an ok state.
void CKombination::AddFlags(const CSegment &segment)
{
    if (segment.state == SegmentError)
        m_flags |= KombinationError;
    else if (segment.state == SegmentEmpty)
        m_flags |= KombinationEmpty;
    else if (segment.state == SegmentOk && segment.change == ChangeOptions)
        m_flags |= KombinationChanged;
}

void CKombination::Check()
{
    // The flags describe only this check; with fewer than two segments there is nothing to check.
    m_flags = 0;
    if (m_segments.size() < 2)
        return;
    // A complete device checks segment 1 alone, and no frame is derived.
    if (m_kind == 2) {
        CheckSegment(Segment(1), m_insertRangeColour);
        return;
    }

    const int n = LastInsert();
    // The last insert that demands a frame decides it; offsetSum adds the offsets of the inserts
    // checked, not of those covered.
    std::uint32_t demandedFrame = 0;
    int integratedSegment = 0;
    std::uint32_t offsetSum = 0;
    for (int c = 1; c <= n;) {
        CSegment &s = Segment(c);
        CheckSegment(s, m_insertRangeColour);
        if (s.frameRequired != 0) {
            demandedFrame = s.frameRequired;
            if (s.frameRequired == CCheckGeraet::kIntegratedFrame)
                integratedSegment = c;
        }
        offsetSum += s.frameOffset;
        const std::uint64_t k = s.covered;
        // An insert covering k gangs fits when those gangs end by n and each following segment is
        // empty. Example: n 3, insert 1 covering 2: 1+2-1 = 2 ≤ 3, so with segment 2 empty that
        // segment becomes covered and the loop resumes at 3.
        if (k > 1 && s.state == SegmentOk) {
            bool fits = std::uint64_t(c) + k - 1 <= std::uint64_t(n);
            for (int j = c + 1; fits && j < c + int(k); ++j)
                fits = Segment(j).deviceId == 0;
            if (fits) {
                for (int j = c + 1; j < c + int(k); ++j) {
                    Segment(j).ResetState();
                    Segment(j).state = SegmentCovered;
                }
                c += int(k);
                continue;
            }
            // Otherwise the insert itself is the error, and the next segment is checked normally.
            s.state = SegmentError;
            s.change = ChangeDoesNotFit;
            m_flags |= KombinationError;
        }
        ++c;
    }

    // Without a frame, segment 0 gets device 0, counts as empty and is not checked.
    CSegment &frame = Segment(0);
    frame.ResetState();
    if (m_withoutFrame) {
        frame.deviceId = 0;
        m_flags |= KombinationEmpty;
        return;
    }
    // A frame id that no insert demands is derived. Example: n 2 with offsets 0 gives 10000000 + 2
    // + 0 = 10000002.
    frame.deviceId = demandedFrame != 0 ? demandedFrame : kFrameBase + std::uint32_t(n) + offsetSum;
    m_checker.CheckSegment(frame, m_frameRangeColour, m_orientation);
    // The integrated frame must come from an insert covering all n gangs. A demanded multi-gang
    // frame must cover exactly n gangs, and the single-gang frame allows only n 1.
    if (demandedFrame == CCheckGeraet::kIntegratedFrame) {
        if (integratedSegment > 0 && Segment(integratedSegment).covered != std::uint32_t(n)) {
            Segment(integratedSegment).state = SegmentError;
            m_flags |= KombinationError;
        }
    } else if (demandedFrame != 0) {
        if (frame.covered > 1) {
            if (frame.covered != std::uint32_t(n))
                frame.state = SegmentError;
        } else if (demandedFrame == kSingleGangFrame && n != 1) {
            frame.state = SegmentError;
        }
    }
    AddFlags(frame);
}

void CKombination::AckChanges()
{
    // Check runs first so that states and rejected options are current. Kind 2 handles segment 1
    // when it is held; kind 1 handles the frame and the inserts.
    Check();
    const int first = m_kind == 2 ? 1 : 0;
    const int last = m_kind == 2 ? std::min(1, SegmentCount() - 1) : LastInsert();
    for (int i = first; i <= last; ++i) {
        CSegment &s = Segment(i);
        if (s.state != SegmentOk || s.change != ChangeOptions)
            continue;
        // The valid options are the chosen ids the check did not reject. An id
        // the option table lacks stays as it was: its text tells the user the
        // option is unknown, where a 0 would lose which option was stored.
        std::vector<std::uint32_t> options;
        for (std::uint32_t id : s.options) {
            const std::uint32_t entry = m_catalog.ProductsFile().FindOption(id);
            if (entry == 0 || std::find(s.rejectedOptions.begin(), s.rejectedOptions.end(), entry) == s.rejectedOptions.end())
                options.push_back(id);
        }
        // The automatic options follow the kept ids, as the ids read from their option entries.
        for (std::uint32_t entry : s.automaticOptions) {
            std::uint32_t id = 0;
            QString text;
            m_catalog.ProductsFile().ReadOptionText(entry, &id, &text);
            options.push_back(id);
        }
        s.options = options;
    }
}

bool CKombination::ReadData(CMemStream &stream)
{
    // Reading restarts at the beginning with the failure state cleared, so an earlier read cannot
    // make this one fail.
    stream.Seek(0);
    stream.ClearFailed();
    std::uint32_t version = 0, insertRangeColour = 0, frameRangeColour = 0;
    std::uint8_t kind = 0, horizontal = 0, n = 0;
    stream.ReadDWord(version);
    stream.ReadByte(kind);
    stream.ReadByte(horizontal);
    stream.ReadDWord(insertRangeColour);
    stream.ReadDWord(frameRangeColour);
    stream.ReadByte(n);
    // Only data a combination can hold: more inserts than segments has no place to go.
    if (stream.Failed() || version != 1 || (kind != 1 && kind != 2) || n < 1 || n > (kind == 1 ? 5 : 1))
        return false;
    // Segment 0 is the frame, then come the inserts; they are read into a local list so that a
    // short stream changes nothing.
    std::vector<CSegment> segments(std::size_t(n) + 1);
    for (CSegment &s : segments) {
        std::uint8_t count = 0;
        stream.ReadDWord(s.deviceId);
        stream.ReadDWord(s.extras);
        stream.ReadByte(count);
        // The loop stops at the first failed read; a byte count allows at most 255 options.
        for (int i = 0; i < count && !stream.Failed(); ++i) {
            std::uint32_t id = 0;
            stream.ReadDWord(id);
            s.options.push_back(id);
        }
    }
    if (stream.Failed())
        return false;

    // SetKind comes before the fields because it empties the segments and, for kind 2, resets n
    // and the frame range-colour.
    SetKind(kind);
    m_orientation = horizontal == 0 ? kVertical : kHorizontal;
    m_insertRangeColour = insertRangeColour;
    m_frameRangeColour = frameRangeColour;
    m_n = n;
    for (std::size_t i = 0; i < segments.size(); ++i)
        *m_segments[i] = segments[i];
    // Unlike the template reader, this sets the flag both ways.
    m_withoutFrame = segments[0].deviceId == 0;
    return true;
}

QString CKombination::OrientationText() const
{
    if (m_orientation == kVertical)
        return GetString(varnex::IDS_VERTICAL);
    if (m_orientation == kHorizontal)
        return GetString(varnex::IDS_HORIZONTAL);
    // Any other value is reported as a program fault and gives an empty text.
    varnex::ErrorMessage(kSource, __LINE__);
    return QString();
}

bool CKombination::BuildTexts(int mode, double &price, QList<PositionText> &texts, QList<PositionUnit> &parts)
{
    // The outputs start empty; without segments that is all, and the call still succeeds.
    texts.clear();
    parts.clear();
    price = 0;
    if (m_segments.size() < 2)
        return true;
    const QString orientation = OrientationText();
    // A complete device is segment 1's lines alone, with no heading and no frame line.
    if (m_kind == 2) {
        BuildSegmentTexts(1, mode, price, texts, parts);
        varnex::CExeFunctions::MergeArticles(parts);
        return true;
    }

    const int n = LastInsert();
    // A separate frame adds its own lines, price and parts; otherwise it is one line, with the
    // second text empty in mode 1.
    auto frameLines = [&](bool firstTextOnly) {
        if (HasFrame()) {
            BuildSegmentTexts(0, mode, price, texts, parts);
            return;
        }
        const QString text = GetString(HasIntegratedFrame() ? varnex::IDS_INTEGRATED_FRAME : varnex::IDS_WITHOUT_FRAME);
        texts.append(line(text, firstTextOnly ? QString() : text));
    };
    // Mode 0 gives the heading, then the frame, then the inserts. Example: n 1 takes the one-gang
    // text, and n 3 formats the gangs text with 3.
    if (mode == 0) {
        const QString gangs =
            m_n == 1 ? GetString(varnex::IDS_ONE_GANG) : platform::sformat(GetString(varnex::IDS_GANGS), m_n);
        const QString heading = platform::sformat(u"%s %s %s", GetString(varnex::IDS_COMBINATION), gangs, orientation);
        QString programme, colour;
        m_catalog.ProductsFile().GetRangeColourTexts(m_insertRangeColour, &programme, &colour);
        texts.append(line(heading, heading, programme, colour));
        frameLines(false);
    }
    // Mode 1 follows each insert with an empty line and puts the frame last.
    for (int i = 1; i <= n; ++i) {
        BuildSegmentTexts(i, mode, price, texts, parts);
        if (mode == 1)
            texts.append(PositionText());
    }
    if (mode == 1)
        frameLines(true);
    varnex::CExeFunctions::MergeArticles(parts);
    return true;
}

bool CKombination::BuildSegmentTexts(int index, int mode, double &price, QList<PositionText> &texts,
                                     QList<PositionUnit> &parts)
{
    if (index < 0 || index >= SegmentCount())
        return false;
    CSegment &s = Segment(index);
    // The checker's price is added even for a segment in error, but its parts only for an ok one.
    m_checker.GetDeviceTexts(s, mode == 1);
    price += m_checker.totalPrice;

    const QString producer = m_catalog.GetSetting(QStringLiteral("%producer"));
    if (s.state == SegmentOk) {
        for (const CatalogArticle &a : m_checker.parts) {
            PositionUnit unit;
            unit.Quantity = 1.0;
            unit.Producer = producer;
            unit.RefNr = a.articleNumber;
            // A range-colour text is appended to the description after a comma.
            unit.Description = a.rangeColour.isEmpty() ? a.description : a.description + QStringLiteral(", ") + a.rangeColour;
            unit.EAN = a.ean;
            unit.Count = 1;
            unit.ListPrice = a.listPrice;
            unit.PriceGroup = a.priceGroup;
            unit.UnitCode = 1;
            parts.append(unit);
        }
    }

    const QString &status = m_checker.statusText;
    const QString &partsText = m_checker.partsText;
    const QString orientation = OrientationText();
    QString programme, colour, indent;
    PositionText heading;
    // The frame and a complete device get range-colour texts in mode 0; a numbered insert gets
    // none, and its detail lines are indented.
    if (index == 0) {
        if (mode == 0)
            m_catalog.ProductsFile().GetRangeColourTexts(m_frameRangeColour, &programme, &colour);
        heading = line(platform::sformat(u"%s %s %s", status, orientation, partsText),
                       platform::sformat(u"%s %s", status, orientation), programme, colour);
    } else if (m_kind == 2) {
        if (mode == 0)
            m_catalog.ProductsFile().GetRangeColourTexts(m_insertRangeColour, &programme, &colour);
        const QString device = GetString(varnex::IDS_COMPLETE_DEVICE);
        heading = line(platform::sformat(u"%s %s: %s %s", device, orientation, status, partsText),
                       platform::sformat(u"%s %s: %s", device, orientation, status), programme, colour);
    } else {
        heading = line(platform::sformat(u"%d) %s %s", index, status, partsText),
                       platform::sformat(u"%d) %s", index, status));
        indent = QStringLiteral("   ");
    }
    texts.append(heading);

    // Each detail line repeats the heading's second text, in a fixed order: extras, then options,
    // then notes, then information.
    const QString &second = heading.Texts[1];
    for (const QString &t : m_checker.extrasTexts)
        texts.append(line(platform::sformat(u"%s- %s", indent, t), second));
    for (const QString &t : m_checker.automaticOptionTexts)
        texts.append(
            line(platform::sformat(u"%s%s: %s", indent, t, GetString(varnex::IDS_OPTION_SET_AUTOMATICALLY)), second));
    for (const QString &t : m_checker.rejectedOptionTexts)
        texts.append(line(platform::sformat(u"%s%s: %s", indent, t, GetString(varnex::IDS_OPTION_REJECTED)), second));
    for (const QString &t : m_checker.validOptionTexts)
        texts.append(line(indent + t, second));
    // Shown for an insert that supplies the integrated frame while covering a number of gangs
    // other than n.
    if (index > 0 && m_kind == 1 && s.frameRequired == CCheckGeraet::kIntegratedFrame && s.covered != m_n)
        texts.append(line(platform::sformat(GetString(varnex::IDS_COVERS_GANGS), s.covered), second));
    for (const QString &t : m_checker.informationTexts)
        texts.append(line(indent + t, second));
    for (const QString &t : m_checker.secondInformationTexts)
        texts.append(line(indent + t, second));
    return true;
}
