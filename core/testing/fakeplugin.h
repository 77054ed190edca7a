#pragma once
// Position containers for tests and benchmarks, and a fake plug-in that
// answers the refresh callback.

#include "core/positionrefresher.h"
#include "core/projectdata.h"

#include "plugin-interface/positioncontainer.h"
#include "plugin-interface/positionrecord.h"

#include <QString>

#include <set>
#include <vector>

namespace testing_support {

// Flags of the positions the plug-ins write.
constexpr std::uint32_t kTitle = POSFLAG_TITLE;
constexpr std::uint32_t kTitleSum = 0x62E;
constexpr std::uint32_t kPriced = POSFLAG_PRICED;
constexpr std::uint32_t kTextLine = POSFLAG_NO_NUMBER;

inline CByteBuffer makeContainer(std::uint32_t plugInTyp, std::uint32_t flags, std::uint32_t level = 0,
                                 std::int32_t manualFlag = 0, const QString &manual = QString(),
                                 const QString &text = QStringLiteral("Position"))
{
    PositionText t;
    t.Texts = {text, text, QString(), QString()};
    CPositionRecord r;
    r.SetIds(plugInTyp, 1, 1);
    r.SetBody(flags, 0, 0, 1.5, 2, 3, 0, level, QString(), {t}, {}, manualFlag, manual);
    CMemStream s;
    r.WriteContainer(s, nullptr);
    CByteBuffer b;
    s.CopyTo(b);
    return b;
}

inline PositionBody bodyOf(const CByteBuffer &container)
{
    CMemStream s;
    s.LoadFrom(container);
    PositionBody body;
    ReadPositionContainer(s, nullptr, &body, nullptr, nullptr);
    return body;
}

// Rebuilds a position by writing its index into RangeFirst (as a title sum
// records where its range starts). Plug-ins listed in `refusing` answer 1;
// the answer buffer stays valid until the next call, as a real plug-in's.
class FakePlugIn : public PositionRefresher
{
public:
    std::int32_t RefreshPosition(std::uint32_t plugInTyp, std::uint32_t subId, std::uint32_t index,
                                 const std::uint8_t *&data, std::uint32_t &size) override
    {
        calls.push_back(index);
        if (refusing.count(plugInTyp))
            return 1;
        CMemStream in;
        in.SetContent(data, size);
        PositionIds ids;
        PositionBody body;
        QList<PositionUnit> units;
        CMemStream priv;
        if (!ReadPositionContainer(in, &ids, &body, &priv, &units))
            return 1;
        body.RangeFirst = index;
        CPositionRecord r;
        r.SetIds(plugInTyp, subId, ids.PlugInPositionID);
        r.SetBody(body, units);
        r.WriteContainer(m_answer, &priv);
        data = m_answer.GetData();
        size = m_answer.GetLength();
        return 0;
    }

    std::vector<std::uint32_t> calls;
    std::set<std::uint32_t> refusing;

private:
    CMemStream m_answer;
};

}  // namespace testing_support
