/*
 * Lays text out into lines and draws them on a print canvas. Layout splits the text at CR, LF or
 * CRLF and hands each non-empty paragraph to breakParagraph when word breaking is on. It then
 * takes the widest line's width and the line count times the line height. Draw takes the block and
 * puts each line one line height below the previous one, against the box's left or right edge.
 */
#include "print/textbox.h"

namespace {

// Breaks one paragraph (no line feeds) into lines of at most `width` pixels
// at the ends of words; the blanks at a break are dropped.
void breakParagraph(CPrintCanvas &canvas, QStringView paragraph, int width, QList<QString> &lines)
{
    const qsizetype size = paragraph.size();
    qsizetype start = 0;
    while (start < size) {
        // The longest run of words from `start` that fits; at least one word.
        qsizetype fitEnd = -1;
        // Scans the word ends from `start`. The first word end is taken even when it is too wide,
        // so each pass advances and an over-wide word gets a line of its own.
        for (qsizetype end = start + 1; end <= size; ++end) {
            // A word ends at the paragraph's end or at the first blank after a non-blank. A run of
            // blanks therefore counts once, and leading blanks belong to the first word.
            const bool wordEnds = end == size || (paragraph[end] == u' ' && paragraph[end - 1] != u' ');
            if (!wordEnds)
                continue;
            if (fitEnd >= 0 && canvas.TextWidth(paragraph.mid(start, end - start)) > width)
                break;
            fitEnd = end;
        }
        QStringView line = paragraph.mid(start, fitEnd - start);
        // Only blanks at the paragraph's very end can reach here. Cutting them keeps them out of
        // the line's width, and a paragraph of blanks becomes one empty line.
        while (!line.isEmpty() && line.back() == u' ')
            line.chop(1);
        lines.append(line.toString());
        start = fitEnd;
        // Skips the blanks at the break so the next line starts with a word.
        while (start < size && paragraph[start] == u' ')
            ++start;
    }
}

}  // namespace

TextBlock CTextBox::Layout(CPrintCanvas &canvas, QStringView text, int width, bool wordBreak)
{
    TextBlock block;
    qsizetype start = 0;
    while (true) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        const QStringView paragraph = text.mid(start, end - start);
        // An empty paragraph still adds one empty line. That comes from an empty text, from two
        // breaks in a row, or from the text before a leading line feed.
        if (wordBreak && !paragraph.isEmpty())
            breakParagraph(canvas, paragraph, width, block.Lines);
        else
            block.Lines.append(paragraph.toString());
        // Stops after the paragraph that reaches the text's end; a trailing line feed therefore
        // leaves a final empty line.
        if (end >= text.size())
            break;
        // "\r\n" is one break.
        start = end + ((text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n') ? 2 : 1);
    }
    for (const QString &line : block.Lines)
        block.Width = std::max(block.Width, canvas.TextWidth(line));
    block.Height = int(block.Lines.size()) * canvas.LineHeight();
    return block;
}

void CTextBox::Draw(CPrintCanvas &canvas, const TextBlock &block, const DeviceRect &box, bool alignRight)
{
    const int lineHeight = canvas.LineHeight();
    int y = box.top;
    for (const QString &line : block.Lines) {
        // Empty lines draw nothing but still take their line height.
        if (!line.isEmpty()) {
            // Subtracts the line's own width from the right edge; a line wider than the box then
            // starts left of box.left.
            const int x = alignRight ? box.right - canvas.TextWidth(line) : box.left;
            canvas.DrawTextLine(x, y, line);
        }
        y += lineHeight;
    }
}
