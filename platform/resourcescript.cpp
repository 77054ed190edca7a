/*
 * Turns resource-script text into a module's tables. parse() splits the text into lines,
 * tokenize() splits each line into words and quoted texts, and ScriptReader files each line by the
 * block it is in, collecting into lists of its own. After the last line, parse() checks those
 * lists against the scripts merged before, and only then merges them. Any error is a thrown
 * Failure, caught only in parse() and reported with the line number, so a failing script leaves
 * the tables untouched.
 */
#include "platform/resourcescript.h"

#include "platform/stringformat.h"
#include "platform/textcodec.h"

#include <QStringList>

#include <optional>

namespace platform {

namespace {

// This is compared with the stack size, which includes the menu's own list. With the top-level
// list and 15 open pop-ups the stack holds 16, so the next "popup" is refused.
constexpr int MaxMenuDepth = 16;

// `quoted` keeps a text from being taken for a keyword: "end" in quotes is a text, not the end of
// a block.
struct Token
{
    QString text;
    bool quoted = false;
};

struct Failure
{
    QString message;
};

// '\r' counts as a blank, so lines ending in CRLF lose the carriage return; '\n' never reaches
// here because parse() splits on it.
bool isScriptBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r';
}

// Splits one line into words and quoted texts. Words and the runs of a text
// between escapes are taken whole rather than character by character:
// every start of a program reads its scripts.
std::vector<Token> tokenize(QStringView line)
{
    std::vector<Token> tokens;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        if (isScriptBlank(line[i])) {
            ++i;
            continue;
        }
        Token t;
        // A word stops at a blank or a quote, so `abc"x"` gives the word abc and then the text x.
        if (line[i] != u'"') {
            const qsizetype start = i;
            while (i < n && !isScriptBlank(line[i]) && line[i] != u'"')
                ++i;
            t.text = line.sliced(start, i - start).toString();
            tokens.push_back(std::move(t));
            continue;
        }
        t.quoted = true;
        // `run` marks where the current stretch without escapes starts. Each stretch is appended
        // whole when an escape or the closing quote is reached; for "a\tb" that is "a", then a
        // tab, then "b".
        qsizetype run = ++i;
        bool closed = false;
        while (i < n) {
            const QChar d = line[i];
            if (d == u'"') {
                t.text += line.sliced(run, i - run);
                ++i;
                closed = true;
                break;
            }
            if (d != u'\\') {
                ++i;
                continue;
            }
            t.text += line.sliced(run, i - run);
            // A backslash that is the last character of the line has nothing to escape.
            if (++i >= n)
                throw Failure{QStringLiteral("a text ends in a backslash")};
            switch (line[i++].unicode()) {
            case u'n': t.text += u'\n'; break;
            case u't': t.text += u'\t'; break;
            case u'"': t.text += u'"'; break;
            case u'\\': t.text += u'\\'; break;
            default: throw Failure{QStringLiteral("unknown escape in a text")};
            }
            run = i;
        }
        if (!closed)
            throw Failure{QStringLiteral("a text lacks its closing quote")};
        tokens.push_back(std::move(t));
    }
    return tokens;
}

// Quoted digits are refused, so "5" in quotes never counts as a number. The range check keeps
// int(v) exact; the message cuts the token to 40 characters.
int number(const Token &t, int low, int high, const char *what)
{
    std::int64_t v = 0;
    if (t.quoted || !parseIntExact(t.text, &v) || v < low || v > high)
        throw Failure{QStringLiteral("%1 must be a number from %2 to %3, not \"%4\"")
                          .arg(QLatin1String(what))
                          .arg(low)
                          .arg(high)
                          .arg(t.text.left(40))};
    return int(v);
}

// The bounds admit -1, the id of controls nobody looks up. Statements with their own ids call
// number() with a lower bound of 0 or 1.
int id(const Token &t)
{
    return number(t, -1, 65535, "an id");
}

// Returns a reference into the token; callers copy it into their templates.
const QString &text(const Token &t)
{
    if (!t.quoted)
        throw Failure{QStringLiteral("a text in double quotes is missing before \"%1\"").arg(t.text.left(40))};
    return t.text;
}

std::uint32_t styleWord(const QString &w)
{
    // Built once, on first use. An unknown word fails the whole script.
    static const QHash<QString, std::uint32_t> words = {
        {QStringLiteral("default"), StyleDefault},   {QStringLiteral("ownerdraw"), StyleOwnerDraw},
        {QStringLiteral("multiline"), StyleMultiline}, {QStringLiteral("readonly"), StyleReadOnly},
        {QStringLiteral("password"), StylePassword}, {QStringLiteral("number"), StyleNumber},
        {QStringLiteral("disabled"), StyleDisabled}, {QStringLiteral("hidden"), StyleHidden},
        {QStringLiteral("group"), StyleGroup},       {QStringLiteral("center"), StyleCenter},
        {QStringLiteral("right"), StyleRight},       {QStringLiteral("border"), StyleBorder},
        {QStringLiteral("sunken"), StyleSunken},     {QStringLiteral("editable"), StyleEditable},
        {QStringLiteral("sort"), StyleSort},         {QStringLiteral("vscroll"), StyleVScroll},
        {QStringLiteral("noprefix"), StyleNoPrefix}, {QStringLiteral("child"), StyleChild},
        {QStringLiteral("checked"), StyleChecked},   {QStringLiteral("grayed"), StyleGrayed},
    };
    const auto it = words.constFind(w);
    if (it == words.constEnd())
        throw Failure{QStringLiteral("unknown style \"%1\"").arg(w.left(40))};
    return it.value();
}

// ORs every remaining token, so a repeated word does no harm: "default ownerdraw" gives 1|2 = 3.
std::uint32_t styles(const std::vector<Token> &tokens, size_t from)
{
    std::uint32_t s = 0;
    for (size_t i = from; i < tokens.size(); ++i) {
        if (tokens[i].quoted)
            throw Failure{QStringLiteral("a style must not be quoted")};
        s |= styleWord(tokens[i].text);
    }
    return s;
}

// Returns nothing rather than throwing, so dialogLine can name the unknown word in its own
// message.
std::optional<ControlKind> controlKind(const QString &w)
{
    static const QHash<QString, ControlKind> kinds = {
        {QStringLiteral("static"), ControlKind::Static},     {QStringLiteral("picture"), ControlKind::Picture},
        {QStringLiteral("frame"), ControlKind::Frame},       {QStringLiteral("groupbox"), ControlKind::GroupBox},
        {QStringLiteral("button"), ControlKind::Button},     {QStringLiteral("checkbox"), ControlKind::CheckBox},
        {QStringLiteral("radio"), ControlKind::Radio},       {QStringLiteral("edit"), ControlKind::Edit},
        {QStringLiteral("combobox"), ControlKind::ComboBox}, {QStringLiteral("listbox"), ControlKind::ListBox},
        {QStringLiteral("listctrl"), ControlKind::ListCtrl}, {QStringLiteral("indicator"), ControlKind::Indicator},
        {QStringLiteral("custom"), ControlKind::Custom},
    };
    const auto it = kinds.constFind(w);
    if (it == kinds.constEnd())
        return std::nullopt;
    return it.value();
}

void expectCount(const std::vector<Token> &tokens, size_t count, const char *form)
{
    if (tokens.size() != count)
        throw Failure{QStringLiteral("expected: %1").arg(QLatin1String(form))};
}

void expectAtLeast(const std::vector<Token> &tokens, size_t count, const char *form)
{
    if (tokens.size() < count)
        throw Failure{QStringLiteral("expected: %1").arg(QLatin1String(form))};
}

// A quoted token never matches, so a text can never close a block or start a statement.
bool isWord(const Token &t, const char *w)
{
    return !t.quoted && t.text == QLatin1String(w);
}

// Upper-case identifiers only, so that a name can never be mistaken for a
// keyword, a style or a number.
bool isSymbolName(const Token &t)
{
    // Besides its characters, a name is limited to 64 of them.
    if (t.quoted || t.text.isEmpty() || t.text.size() > 64)
        return false;
    const QChar first = t.text.front();
    if (!(first == u'_' || (first >= u'A' && first <= u'Z')))
        return false;
    for (QChar c : t.text)
        if (!(c == u'_' || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return false;
    return true;
}

// One script's statements, collected before they are merged.
class ScriptReader
{
public:
    std::vector<ResourceSymbol> symbols;
    QHash<int, QString> strings;
    std::vector<std::shared_ptr<DialogTemplate>> dialogs;
    std::vector<std::shared_ptr<MenuTemplate>> menus;
    std::vector<std::shared_ptr<AcceleratorTable>> accelerators;

    // Empty lines and lines whose first token is an unquoted word starting with "#" are skipped.
    // takeName runs before dispatch, so the handlers see lines with the name removed.
    void line(std::vector<Token> t)
    {
        if (t.empty() || (!t[0].quoted && t[0].text.startsWith(u'#')))
            return;
        takeName(t);
        switch (m_block) {
        case Block::None: topLevel(t); break;
        case Block::Strings: stringLine(t); break;
        case Block::Dialog: dialogLine(t); break;
        case Block::Menu: menuLine(t); break;
        case Block::Accelerators: acceleratorLine(t); break;
        }
    }

    void finish() const
    {
        if (m_block != Block::None)
            throw Failure{QStringLiteral("the script ends inside a block (\"end\" missing)")};
    }

private:
    enum class Block { None, Strings, Dialog, Menu, Accelerators };

    // Where a statement carries an id, a symbolic name may stand right before
    // it: it is taken out of the line and remembered with the id after it.
    void takeName(std::vector<Token> &t)
    {
        // In strings and accelerator blocks the id is the first token; elsewhere it follows the
        // keyword, and in menus only "item" has one. For example, `IDS_ERROR 4026 "x"` records
        // (IDS_ERROR, 4026) and leaves `4026 "x"`. A valid name followed by something that is not
        // a number fails here.
        size_t at = 1;
        if (m_block == Block::Strings || m_block == Block::Accelerators)
            at = 0;
        else if (m_block == Block::Menu && !isWord(t[0], "item"))
            return;
        if (t.size() < at + 2 || !isSymbolName(t[at]))
            return;
        const int value = number(t[at + 1], -1, 65535, "the id after a name");
        if (value == -1)
            throw Failure{QStringLiteral("the id -1 has no name")};
        symbols.push_back({t[at].text, value});
        t.erase(t.begin() + qsizetype(at));
    }

    // Each block opener pushes a new template and sets m_block; later lines in the block then
    // write to the back of that list.
    void topLevel(const std::vector<Token> &t)
    {
        if (isWord(t[0], "strings")) {
            expectCount(t, 1, "strings");
            m_block = Block::Strings;
        } else if (isWord(t[0], "dialog")) {
            expectAtLeast(t, 7, "dialog <id> <x> <y> <width> <height> \"<caption>\" [styles]");
            auto d = std::make_shared<DialogTemplate>();
            d->id = number(t[1], 0, 65535, "a dialog id");
            d->x = number(t[2], -32768, 32767, "x");
            d->y = number(t[3], -32768, 32767, "y");
            d->cx = number(t[4], 0, 32767, "the width");
            d->cy = number(t[5], 0, 32767, "the height");
            d->caption = text(t[6]);
            d->style = styles(t, 7);
            dialogs.push_back(d);
            m_block = Block::Dialog;
        } else if (isWord(t[0], "menu")) {
            expectCount(t, 2, "menu <id>");
            auto m = std::make_shared<MenuTemplate>();
            m->id = number(t[1], 0, 65535, "a menu id");
            menus.push_back(m);
            // The stack starts with the menu's own item list; an empty stack later means the menu
            // has ended.
            m_menuStack.clear();
            m_menuStack.push_back(&m->items);
            m_block = Block::Menu;
        } else if (isWord(t[0], "bitmap") || isWord(t[0], "icon")) {
            // Pictures are files of the module; the statement only gives one a name.
            expectCount(t, 2, "bitmap|icon <id>");
            // This only validates the id; nothing is stored.
            number(t[1], 0, 65535, "a picture id");
        } else if (isWord(t[0], "accelerators")) {
            expectCount(t, 2, "accelerators <id>");
            auto a = std::make_shared<AcceleratorTable>();
            a->id = number(t[1], 0, 65535, "an accelerator table id");
            accelerators.push_back(a);
            m_block = Block::Accelerators;
        } else {
            throw Failure{QStringLiteral("unknown statement \"%1\"").arg(t[0].text.left(40))};
        }
    }

    void stringLine(const std::vector<Token> &t)
    {
        if (isWord(t[0], "end")) {
            expectCount(t, 1, "end");
            m_block = Block::None;
            return;
        }
        expectCount(t, 2, "<id> \"<text>\"");
        const int sid = number(t[0], 0, 65535, "a string id");
        // This catches duplicates within this script; parse() checks against earlier scripts.
        if (strings.contains(sid))
            throw Failure{QStringLiteral("string %1 is defined twice").arg(sid)};
        strings.insert(sid, text(t[1]));
    }

    void dialogLine(const std::vector<Token> &t)
    {
        // back() exists because the Dialog block is entered only right after a dialog is pushed.
        DialogTemplate &d = *dialogs.back();
        if (isWord(t[0], "end")) {
            expectCount(t, 1, "end");
            m_block = Block::None;
            return;
        }
        // "font" may appear anywhere in the block, and the last one wins.
        if (isWord(t[0], "font")) {
            expectCount(t, 3, "font <points> \"<face>\"");
            d.fontPointSize = number(t[1], 1, 72, "a font size");
            d.fontFace = text(t[2]);
            return;
        }
        const auto kind = t[0].quoted ? std::nullopt : controlKind(t[0].text);
        if (!kind)
            throw Failure{QStringLiteral("unknown control kind \"%1\"").arg(t[0].text.left(40))};
        expectAtLeast(t, 7, "<kind> <id> \"<text>\" <x> <y> <width> <height> [styles]");
        ControlTemplate c;
        c.kind = *kind;
        c.id = id(t[1]);
        c.text = text(t[2]);
        c.x = number(t[3], -32768, 32767, "x");
        c.y = number(t[4], -32768, 32767, "y");
        c.cx = number(t[5], 0, 32767, "the width");
        c.cy = number(t[6], 0, 32767, "the height");
        c.style = styles(t, 7);
        d.controls.push_back(std::move(c));
    }

    void menuLine(const std::vector<Token> &t)
    {
        std::vector<MenuItemTemplate> &items = *m_menuStack.back();
        // Only the "end" that empties the stack leaves the block. "menu 128, popup, end, end" goes
        // from [bar] to [bar, pop-up], then to [bar], then to [] and None.
        if (isWord(t[0], "end")) {
            expectCount(t, 1, "end");
            m_menuStack.pop_back();
            if (m_menuStack.empty())
                m_block = Block::None;
            return;
        }
        MenuItemTemplate item;
        if (isWord(t[0], "separator")) {
            expectCount(t, 1, "separator");
            item.kind = MenuItemTemplate::Separator;
            items.push_back(std::move(item));
        } else if (isWord(t[0], "item")) {
            expectAtLeast(t, 3, "item <id> \"<text>\" [styles]");
            item.kind = MenuItemTemplate::Command;
            item.id = number(t[1], 1, 65535, "a command id");
            item.text = text(t[2]);
            item.style = styles(t, 3);
            items.push_back(std::move(item));
        } else if (isWord(t[0], "popup")) {
            expectAtLeast(t, 2, "popup \"<text>\" [styles]");
            if (int(m_menuStack.size()) >= MaxMenuDepth)
                throw Failure{QStringLiteral("menus nest deeper than %1").arg(MaxMenuDepth)};
            item.kind = MenuItemTemplate::Popup;
            item.text = text(t[1]);
            item.style = styles(t, 2);
            items.push_back(std::move(item));
            // items.back() is the pop-up just added, and its list receives that pop-up's lines
            // until its "end".
            m_menuStack.push_back(&items.back().items);
        } else {
            throw Failure{QStringLiteral("unknown menu statement \"%1\"").arg(t[0].text.left(40))};
        }
    }

    void acceleratorLine(const std::vector<Token> &t)
    {
        if (isWord(t[0], "end")) {
            expectCount(t, 1, "end");
            m_block = Block::None;
            return;
        }
        expectCount(t, 2, "<command id> \"<keys>\"");
        AcceleratorEntry e;
        e.command = number(t[0], 1, 65535, "a command id");
        e.keys = text(t[1]);
        accelerators.back()->entries.push_back(std::move(e));
    }

    Block m_block = Block::None;
    // The item lists of the open pop-ups; a pop-up's list is the last element
    // of its parent's, which receives no new items while the pop-up is open,
    // so the pointers stay valid.
    std::vector<std::vector<MenuItemTemplate> *> m_menuStack;
};

// Checks the new ids against the ones merged before (`have`) and against each other (`seen`), so
// the same id twice within one script also fails.
template <typename T>
void checkNew(const QHash<int, std::shared_ptr<const T>> &have, const std::vector<std::shared_ptr<T>> &adding,
              const char *what)
{
    QHash<int, bool> seen;
    for (const auto &a : adding) {
        if (have.contains(a->id) || seen.contains(a->id))
            throw Failure{QStringLiteral("%1 %2 is defined twice").arg(QLatin1String(what)).arg(a->id)};
        seen.insert(a->id, true);
    }
}

}  // namespace

bool ResourceScript::parse(QByteArrayView utf8, const QString &scriptName, QString *error)
{
    // The size is checked before the byte order mark is stripped, so the mark counts toward the
    // limit.
    if (utf8.size() > MaxScriptBytes) {
        if (error)
            *error = QStringLiteral("%1: the script is larger than %2 bytes").arg(scriptName).arg(MaxScriptBytes);
        return false;
    }
    if (utf8.startsWith("\xEF\xBB\xBF"))
        utf8 = utf8.sliced(3);
    const QString content = fromUtf8(utf8);
    ScriptReader reader;
    int lineNumber = 0;
    try {
        // lineNumber counts every line, skipped ones included. Failures raised after the loop
        // carry the number of the last line.
        for (QStringView line : QStringTokenizer(content, u'\n')) {
            ++lineNumber;
            reader.line(tokenize(line));
        }
        reader.finish();
        // String ids are checked here by hand because m_strings holds texts, not templates with an
        // id field, which checkNew needs.
        for (auto it = reader.strings.cbegin(); it != reader.strings.cend(); ++it)
            if (m_strings.contains(it.key()))
                throw Failure{QStringLiteral("string %1 is defined twice").arg(it.key())};
        checkNew(m_dialogs, reader.dialogs, "dialog");
        checkNew(m_menus, reader.menus, "menu");
        checkNew(m_accelerators, reader.accelerators, "accelerator table");
        // Checked against the scripts read before and this one's own names,
        // without copying the names of all scripts for each.
        QHash<QString, int> own;
        own.reserve(reader.symbols.size());
        for (const ResourceSymbol &sym : reader.symbols) {
            // A name's value is taken from earlier scripts, else from this script, else it is the
            // value itself. With IDS_ERROR = 4026 merged earlier, "IDS_ERROR 4027" gives 4026 ≠
            // 4027 and fails; writing the same pair twice passes.
            const int known = m_symbolValues.value(sym.name, own.value(sym.name, sym.value));
            if (known != sym.value)
                throw Failure{QStringLiteral("%1 stands for %2 and %3").arg(sym.name).arg(known).arg(sym.value)};
            own.insert(sym.name, sym.value);
        }
    } catch (const Failure &f) {
        if (error)
            *error = QStringLiteral("%1:%2: %3").arg(scriptName).arg(lineNumber).arg(f.message);
        return false;
    }
    // Merging starts only after every check has passed, so a failure leaves all tables as they
    // were.
    m_strings.insert(reader.strings);
    // m_symbols keeps the first appearance of each name in order; a name seen again only refreshes
    // the value it already has.
    for (const ResourceSymbol &sym : reader.symbols) {
        if (!m_symbolValues.contains(sym.name))
            m_symbols.push_back(sym);
        m_symbolValues.insert(sym.name, sym.value);
    }
    for (const auto &d : reader.dialogs)
        m_dialogs.insert(d->id, d);
    for (const auto &m : reader.menus)
        m_menus.insert(m->id, m);
    for (const auto &a : reader.accelerators)
        m_accelerators.insert(a->id, a);
    return true;
}

const QString *ResourceScript::string(int id) const
{
    const auto it = m_strings.constFind(id);
    // A null result tells "no such id" apart from an empty text, which ResourceModule relies on to
    // fall back to the built-in resources.
    return it == m_strings.constEnd() ? nullptr : &it.value();
}

const DialogTemplate *ResourceScript::dialog(int id) const
{
    // value() yields an empty shared_ptr for a missing id, so get() gives null; the hash keeps
    // ownership of the template.
    return m_dialogs.value(id).get();
}

const MenuTemplate *ResourceScript::menu(int id) const
{
    return m_menus.value(id).get();
}

const AcceleratorTable *ResourceScript::accelerators(int id) const
{
    return m_accelerators.value(id).get();
}

bool ResourceScript::isEmpty() const
{
    // Symbols are not counted, so a script holding only "bitmap" or "icon" names still reads as
    // empty.
    return m_strings.isEmpty() && m_dialogs.isEmpty() && m_menus.isEmpty() && m_accelerators.isEmpty();
}

}  // namespace platform
