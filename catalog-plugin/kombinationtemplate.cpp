/*
 * Converts a combination's layout to and from its template string. Encoding walks the frame and
 * the inserts up to n. Decoding reads every field into local segments first and writes the
 * combination only after all the checks pass, so a rejected string leaves it unchanged.
 */
#include "catalog-plugin/kombinationtemplate.h"

#include "catalog-plugin/kombination.h"

#include "plugin-interface/tokenizer.h"

#include <vector>

namespace varnex {

namespace {

// The option count of a segment is stored in one byte of the position data.
constexpr int kMaxOptions = 255;

struct TemplateSegment
{
    std::uint32_t device = 0;
    std::uint32_t extras = 0;
    std::vector<std::uint32_t> options;
};

}  // namespace

QString EncodeKombinationTemplate(const CKombination &k)
{
    QString out = QString::number(k.Kind());
    // Any orientation other than vertical is written as 1.
    out += k.Orientation() == CKombination::kVertical ? QStringLiteral(";0") : QStringLiteral(";1");
    // Values are written as signed 32-bit numbers, so ids of 2^31 and above appear negative.
    auto add = [&out](std::uint32_t value) {
        out += u';';
        out += QString::number(std::int32_t(value));
    };
    add(k.InsertRangeColour());
    add(k.FrameRangeColour());
    add(k.InsertCount());
    // Covers segments 0 to n, bounded by those held; with no segments, last is -1 and nothing is
    // written.
    const int last = std::min<std::int64_t>(k.InsertCount(), k.SegmentCount() - 1);
    for (int i = 0; i <= last; ++i) {
        const CSegment &s = k.Segment(i);
        add(s.deviceId);
        add(s.extras);
        add(std::uint32_t(s.options.size()));
        for (std::uint32_t id : s.options)
            add(id);
    }
    return out;
}

bool DecodeKombinationTemplate(QStringView data, CKombination &k)
{
    CTokenizer tokens;
    tokens.Split(data.toString());
    const int kind = tokens.GetNextFieldInt();
    const int horizontal = tokens.GetNextFieldInt();
    tokens.GetNextFieldInt();  // insert range-colour
    tokens.GetNextFieldInt();  // frame range-colour
    const int n = tokens.GetNextFieldInt();
    // A rejected kind or n returns before any segment field is read.
    if ((kind != 1 && kind != 2) || n < 1 || n > (kind == 1 ? 5 : 1))
        return false;
    std::vector<TemplateSegment> segments(std::size_t(n) + 1);
    for (TemplateSegment &s : segments) {
        s.device = std::uint32_t(tokens.GetNextFieldInt());
        s.extras = std::uint32_t(tokens.GetNextFieldInt());
        const int count = tokens.GetNextFieldInt();
        if (count < 0 || count > kMaxOptions)
            return false;
        for (int i = 0; i < count; ++i)
            s.options.push_back(std::uint32_t(tokens.GetNextFieldInt()));
    }

    // SetKind comes first because it replaces the segments that the loop below fills.
    k.SetKind(kind);
    k.SetOrientation(horizontal != 0 ? CKombination::kHorizontal : CKombination::kVertical);
    k.SetInsertCount(std::uint32_t(n));
    for (std::size_t i = 0; i < segments.size(); ++i) {
        CSegment &s = k.Segment(int(i));
        s.deviceId = segments[i].device;
        s.extras = segments[i].extras;
        s.options = segments[i].options;
    }
    if (segments[0].device == 0)
        k.SetWithFrame(false);
    return true;
}

}  // namespace varnex
