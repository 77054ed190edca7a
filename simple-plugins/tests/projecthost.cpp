/*
 * Answers host functions against an in-memory project: positions are added, inserted, replaced and
 * read in the `positions` list, numbers come from `numbers`, and texts are translated through
 * `translations`. Every position command is logged to `calls` before it is checked, so refused and
 * out-of-range requests still show up in the log. Answers to get and number requests are copied
 * into `m_answer` and handed back through `AnswerBlock` with the caller's b and c arguments.
 * Translate instead returns a pointer into `m_translation`. `screenshot` saves a dialog grab only
 * when a screenshot folder is configured.
 */
#include "projecthost.h"

#include "plugin-interface/memstream.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

std::intptr_t ProjectHost::Call(HostCommand command, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                std::intptr_t d)
{
    // Copies size bytes starting at the plug-in's address, so the stored position does not depend
    // on the plug-in's buffer afterwards.
    const auto bytes = [](std::intptr_t data, std::intptr_t size) {
        return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
    };
    switch (command) {
    case HostCommand::AddPosition: {
        // Logged before the refusal check; mode 0 logs the index as passed, although appending
        // ignores it.
        calls << QStringLiteral("%1 %2").arg(a == 0 ? QStringLiteral("add") : QStringLiteral("insert")).arg(b);
        // An insert index equal to the list size is accepted and appends; with two positions,
        // "insert 2" succeeds and "insert 3" answers 1.
        if (refuseChanges || (a == 1 && (b < 0 || b > positions.size())))
            return 1;
        if (a == 0)
            positions.append(bytes(c, d));
        else
            positions.insert(b, bytes(c, d));
        return 0;
    }
    case HostCommand::ReplacePosition:
        // The log shows a and d, while the new bytes come from b (address) and c (size).
        calls << QStringLiteral("replace %1 %2").arg(a).arg(d);
        if (refuseChanges || a < 0 || a >= positions.size())
            return 1;
        positions[a] = bytes(b, c);
        return 0;
    case HostCommand::GetPosition:
        calls << QStringLiteral("get %1").arg(a);
        // An index outside the list answers 2 and leaves `m_answer` and the caller's variables
        // untouched.
        if (a < 0 || a >= positions.size())
            return 2;
        m_answer = positions[a];
        AnswerBlock(b, c, m_answer);
        return 0;
    case HostCommand::GetPositionNumber: {
        calls << QStringLiteral("number %1").arg(a);
        // Only d == 0 is answered, and an index with no entry in `numbers` answers 2.
        if (d != 0 || !numbers.contains(int(a)))
            return 2;
        // The number is serialized with `CMemStream::WriteString`, so the plug-in receives it in
        // the stream's string format, not as bare characters.
        CMemStream s;
        s.WriteString(numbers[int(a)]);
        m_answer = QByteArray(reinterpret_cast<const char *>(s.GetData()), s.GetLength());
        AnswerBlock(b, c, m_answer);
        return 0;
    }
    case HostCommand::Translate: {
        // A null text or section pointer becomes an empty string, so a lookup with no section uses
        // the key "|" followed by the text.
        const QString text = a ? QString::fromUtf16(reinterpret_cast<const char16_t *>(a)) : QString();
        const QString section = b ? QString::fromUtf16(reinterpret_cast<const char16_t *>(b)) : QString();
        // The key is "section|text"; when it is missing, the untranslated text is returned.
        m_translation = translations.value(section + u'|' + text, text).toStdU16String();
        // The pointer stays valid only until the next Translate replaces `m_translation`.
        return std::intptr_t(m_translation.c_str());
    }
    default:
        // Any other host command answers -1.
        return -1;
    }
}

void screenshot(QWidget &window, const QString &name)
{
    const QString folder = qEnvironmentVariable("VARNEX_SCREENSHOT_DIR");
    // When the variable is unset or empty, nothing is saved and nothing is checked.
    if (!folder.isEmpty()) {
        EXPECT_TRUE(window.grab().save(folder + u'/' + name + QStringLiteral(".png")));
    }
}
