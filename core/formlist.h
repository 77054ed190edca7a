#pragma once
// The configured print forms of the current language, kept in the form list
// file of the language data folder (tag "TemplateConfig280404"). Each dialog
// or export that offers forms keeps its own list, loads it when it opens and,
// in the form settings dialog, saves it on OK.

#include <QList>
#include <QString>

#include <cstdint>

class CAppContext;

// One print form. The flags are 0 or 1; PriceMode is a PriceMode bit set.
struct FormEntry
{
    QString Name;             // shown in lists, not printed
    QString DocTitle;         // the document heading, "#DOC_TITLE#"
    QString TemplateIniPath;  // form file name in the language's templates folder
    std::int32_t PrintUnitsAsPositions = 0;
    std::int32_t AddSamePositions = 0;
    std::int32_t NoUnderPos = 0;
    std::int32_t PrintDiscountGroupTotals = 0;  // in memory only, never stored
    std::uint32_t PriceMode = 0;
    std::int32_t EndNetto = 0;
    std::int32_t EndTax = 0;
    std::int32_t EndBrutto = 0;
    std::int32_t EndText = 0;
    std::int32_t EndPGSum = 0;
    std::int32_t EndPGSumWithTax = 0;

    bool operator==(const FormEntry &) const = default;
};

class CFormList
{
public:
    // "NrOfTemplates" is believed up to this many entries, or up to the number
    // of sections the file holds when that is more (every form in the file is kept).
    static constexpr int maxForms = 1000;

    // `context` gives the file path and must outlive the list.
    explicit CFormList(const CAppContext &context);
    ~CFormList();

    // Empties the list and reads the file; false when the file is missing or
    // the user declined a file of another tag.
    bool Load();
    // Writes the whole list through a temporary file; false when it could not
    // be written. Sections of a former, longer list stay in the file unread.
    bool Save() const;

    QList<FormEntry> Entries;

private:
    const CAppContext &m_context;
};
