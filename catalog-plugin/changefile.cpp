/*
 * Reads the change file into three lists (main actions, sub actions and rule lines) and answers
 * queries on them. Load reads at most one byte past kMaxBytes and hands the bytes to Parse. Parse
 * splits the text into lines, dispatches each on its first field (M, S or F, in any case) and
 * appends to the matching list; a bad number clears everything and records the line. SubActions
 * filters the sub actions by main id. Rules replays the rule lines of one action pair in file
 * order, gathering codes into a rule that each "--" line closes.
 */
#include "catalog-plugin/changefile.h"

#include "platform/stringformat.h"

#include <QFile>
#include <QStringList>

#include <limits>

namespace {

// A missing or empty field reads as 0; anything else must be a whole number in 32 bits.
bool readNumber(const QStringList &fields, int index, std::int32_t *out)
{
    // A field past the end of the line reads like an empty one: "M;5" gets an empty text, and "M"
    // alone gets id 0.
    const QString field = index < fields.size() ? fields[index].trimmed() : QString();
    *out = 0;
    if (field.isEmpty())
        return true;
    std::int64_t value = 0;
    // The number is parsed into 64 bits and then range-checked, so "3000000000" is refused rather
    // than wrapped.
    if (!platform::parseIntExact(field, &value) || value < std::numeric_limits<std::int32_t>::min()
        || value > std::numeric_limits<std::int32_t>::max())
        return false;
    *out = std::int32_t(value);
    return true;
}

QString field(const QStringList &fields, int index)
{
    return index < fields.size() ? fields[index] : QString();
}

bool isPlainName(const QString &name)
{
    // Refuses "." and "..", path separators, drive colons and control characters, so a sign such
    // as "../x" yields an empty path.
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (QChar c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20)
            return false;
    return true;
}

}  // namespace

QString CChangeFile::FilePath(const QString &folder, const QString &languageSign)
{
    if (!isPlainName(languageSign))
        return {};
    return folder + QStringLiteral("changefunctions_") + languageSign + QStringLiteral(".txt");
}

void CChangeFile::Clear()
{
    m_mainActions.clear();
    m_subActions.clear();
    m_ruleLines.clear();
    m_errorLine = 0;
}

CChangeFile::LoadResult CChangeFile::Load(const QString &path)
{
    Clear();
    // An empty path, which is what FilePath returns for a refused sign, counts as Missing.
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return Missing;
    // One byte past the limit tells a file that is too long from one that just fits.
    const QByteArray bytes = file.read(kMaxBytes + 1);
    return Parse(bytes) ? Loaded : Malformed;
}

bool CChangeFile::Parse(const QByteArray &bytes)
{
    Clear();
    // Checked again here so that Parse called on its own also refuses an oversized buffer.
    if (bytes.size() > kMaxBytes)
        return false;
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Splitting on "\n" and chopping a trailing "\r" reads both LF and CRLF files.
    const QStringList lines = text.split(u'\n');
    if (lines.size() > kMaxLines)
        return false;
    for (int n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        const QStringList fields = line.split(u';');
        // fields[0] always exists, because split returns at least one piece.
        const QString kind = fields[0].trimmed();
        bool ok = true;
        if (kind.compare(u"M", Qt::CaseInsensitive) == 0) {
            ChangeAction action;
            ok = readNumber(fields, 1, &action.id);
            action.text = field(fields, 2);
            m_mainActions.append(action);
        } else if (kind.compare(u"S", Qt::CaseInsensitive) == 0) {
            SubAction sub;
            // A sub-action line is "S;<main id>;<sub id>;<text>".
            ok = readNumber(fields, 1, &sub.mainId) && readNumber(fields, 2, &sub.action.id);
            sub.action.text = field(fields, 3);
            m_subActions.append(sub);
        } else if (kind.compare(u"F", Qt::CaseInsensitive) == 0) {
            RuleLine rule;
            // The code is read first so that a "--" line needs no number field, as in "F;1;2;--".
            // For other codes, a missing number reads as 0.
            rule.code = field(fields, 3).trimmed();
            ok = readNumber(fields, 1, &rule.mainId) && readNumber(fields, 2, &rule.subId)
                 && (rule.code == u"--" || readNumber(fields, 4, &rule.number));
            m_ruleLines.append(rule);
        }
        // Comments ("#") and lines of other kinds are passed over.
        if (!ok) {
            Clear();
            // n counts from 0, so it is stored plus one as a 1-based line.
            m_errorLine = n + 1;
            return false;
        }
    }
    return true;
}

QList<ChangeAction> CChangeFile::SubActions(std::int32_t mainId) const
{
    QList<ChangeAction> out;
    for (const SubAction &sub : m_subActions)
        if (sub.mainId == mainId)
            out.append(sub.action);
    return out;
}

std::vector<ChangeRule> CChangeFile::Rules(std::int32_t mainId, std::int32_t subId) const
{
    std::vector<ChangeRule> rules;
    // One rule collects codes across the pair's lines until "--" pushes it and starts a fresh one.
    // For example, CT 1, CK 10, CK 11, "--" gives one rule of type 1 with devices {10, 11}. A
    // repeated code overwrites its earlier value, except CK, which adds; unknown codes are passed
    // over.
    ChangeRule rule;
    for (const RuleLine &line : m_ruleLines) {
        if (line.mainId != mainId || line.subId != subId)
            continue;
        const QString &c = line.code;
        auto is = [&c](const char16_t *code) { return c.compare(QStringView(code), Qt::CaseInsensitive) == 0; };
        if (c == u"--") {
            rules.push_back(rule);
            rule = ChangeRule{};
        } else if (is(u"CT")) {
            rule.type = line.number;
        } else if (is(u"CK")) {
            rule.devices.push_back(line.number);
        } else if (is(u"CE")) {
            rule.requiredExtras = line.number;
        } else if (is(u"CNE")) {
            rule.excludedExtras = line.number;
        } else if (is(u"SK")) {
            rule.newDevice = line.number;
        } else if (is(u"AE")) {
            rule.addedExtras = line.number;
        } else if (is(u"RE")) {
            rule.toggledExtras = line.number;
        } else if (is(u"SE")) {
            rule.setExtras = line.number;
            // The flag, not the value, decides: "SE" with 0 still sets the extras to 0.
            rule.setExtrasFlag = true;
        }
    }
    // A rule the file never closed with "--" is dropped.
    return rules;
}
