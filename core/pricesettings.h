#pragma once
// The price settings: VAT rate, currency, currency conversion and one
// DiscountRecord per discount group with the factors of the purchase price and
// the three selling prices. Read from and written to the price settings file
// of the language data folder; "initfactors.ini" gives the factors a new
// discount group starts with; "ChangePricegroups.xml" renames discount groups
// while the file is read.
//
// Other parts read and change the public members directly and call Save.

#include <QList>
#include <QString>

#include <cstdint>

class CAppContext;

// One discount group. A record is found by producer and discount group,
// without regard to the case of A to Z.
struct DiscountRecord
{
    QString Producer;
    QString DiscountGroup;
    std::int32_t EKBasis = 0;  // kept and written; the purchase price always rests on the list price
    double EK = 0;             // purchase price = list price x EK
    double VK1 = 0;
    std::int32_t VK1Basis = 0;  // what VK1 multiplies: 1 list price, 2 purchase price
    double VK2 = 0;
    std::int32_t VK2Basis = 0;
    double VK3 = 0;
    std::int32_t VK3Basis = 0;

    bool operator==(const DiscountRecord &) const = default;
};

// One rename of "ChangePricegroups.xml".
struct PriceGroupChange
{
    QString Producer;
    QString OldGroup;
    QString NewGroup;

    bool operator==(const PriceGroupChange &) const = default;
};

class CPriceSettings
{
public:
    // "NrOfDiscounts" is believed up to this many entries, or up to the number
    // of sections the file holds when that is more: every group that is in
    // the file is kept, and a made-up count cannot loop for ever.
    static constexpr int maxDiscounts = 2000;

    // `context` gives the file paths and must outlive the settings.
    explicit CPriceSettings(const CAppContext &context);
    ~CPriceSettings();

    // Reads the init factors, the renames and the price settings file.
    // False when the file is missing or the user declined a file of
    // another tag, and then everything but the discount list (emptied) and the
    // init record keeps its value. When a rename changed a group the file is
    // written back; should that fail, the file stays as it was and one
    // message says so.
    bool Load();
    // Writes the price settings file through a temporary file; false when it failed.
    bool Save() const;
    // True from "initfactors.ini", false built-in defaults.
    bool LoadInitFactors();
    // False without a file or a "content" element.
    bool LoadPriceGroupChanges();
    // Copies the first record of that group and producer; false when there is none.
    bool FindDiscount(const QString &discountGroup, const QString &producer, DiscountRecord &record) const;
    // A whole text file: UTF-16LE after FF FE up to the first zero, else
    // Windows-1252 up to the first zero byte. False when it failed (with a message
    // for an empty path or a file that holds binary data). A file above
    // maxTextFileSize fails unread, as an unreadable one does.
    static bool ReadTextFileToString(const QString &path, QString &text);
    static constexpr qint64 maxTextFileSize = 16 * 1024 * 1024;

    const QList<PriceGroupChange> &GetPriceGroupChanges() const { return m_changes; }

    DiscountRecord InitRecord;  // factors of a new discount group; producer and group empty
    double Tax = 0;             // VAT in percent
    QString Currency;
    std::int32_t NotEUR = 0;  // 1: list prices are multiplied by EURfactor (not those of group "0")
    double EURfactor = 0;
    QList<DiscountRecord> DiscountList;

private:
    static DiscountRecord builtinInitRecord();

    const CAppContext &m_context;
    QList<PriceGroupChange> m_changes;
};
