// The font dialog of the object, page and row dialogs, driven as a user
// drives it: it opens on the font printing draws, and OK changes in the
// form font only what was changed in the dialog.
#include "designerwindow.h"

#include "designer/gui/fontchooser.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QListView>
#include <QStringListModel>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>

using namespace designer_testing;

// Readable failures: the face and the thirteen numbers.
void PrintTo(const LogFont &f, std::ostream *os)
{
    *os << '"' << f.lfFaceName.toStdString() << "\" " << f.lfHeight << ' ' << f.lfWidth << ' ' << f.lfEscapement << ' '
        << f.lfOrientation << ' ' << f.lfWeight << ' ' << int(f.lfItalic) << ' ' << int(f.lfUnderline) << ' '
        << int(f.lfStrikeOut) << ' ' << int(f.lfCharSet) << ' ' << int(f.lfOutPrecision) << ' '
        << int(f.lfClipPrecision) << ' ' << int(f.lfQuality) << ' ' << int(f.lfPitchAndFamily);
}

namespace {

// lfHeight is set to the given points as they stand, which is how these tests compare it with
// QFont::pointSize. Every other field keeps its LogFont default.
LogFont formFont(const char *face, int points, int weight, bool italic = false)
{
    LogFont font;
    font.lfFaceName = QString::fromLatin1(face);
    font.lfHeight = points;
    font.lfWeight = weight;
    font.lfItalic = italic ? 1 : 0;
    return font;
}

// The dialog's list (faces, styles or sizes) that holds `entry`, and marks
// it there as a click does.
bool pick(QFontDialog *dialog, const QString &entry)
{
    // Only lists whose model is a QStringListModel are searched. The first one holding the exact
    // entry gets it as its current index; false means no list held it.
    for (QListView *list : dialog->findChildren<QListView *>()) {
        auto *model = qobject_cast<QStringListModel *>(list->model());
        const int row = model ? model->stringList().indexOf(entry) : -1;
        if (row >= 0) {
            list->setCurrentIndex(model->index(row));
            return true;
        }
    }
    return false;
}

// Runs the dialog on `font`; `act` does what the user does before OK.
std::optional<LogFont> choose(const LogFont &font, const std::function<void(QFontDialog *)> &act = {})
{
    // Registered before ChooseFont because ChooseFont shows the dialog modally. After `act` runs,
    // the dialog is always accepted.
    onNextDialog([act](QDialog *shown) {
        auto *dialog = qobject_cast<QFontDialog *>(shown);
        ASSERT_NE(dialog, nullptr);
        if (act)
            act(dialog);
        dialog->accept();
    });
    return ChooseFont(nullptr, font);
}

// A face whose styles are all lighter than bold, when one is installed.
QString faceWithoutBold()
{
    // Returns the first family, in font-database order, that has styles and none of them at
    // DemiBold or heavier. An empty string makes the caller skip.
    for (const QString &family : QFontDatabase::families()) {
        const QStringList styles = QFontDatabase::styles(family);
        if (!styles.isEmpty() && std::none_of(styles.begin(), styles.end(), [&](const QString &style) {
                return QFontDatabase::weight(family, style) >= QFont::DemiBold;
            }))
            return family;
    }
    return QString();
}

TEST(FontChooser, OpensOnTheFontPrintingDrawsInTheFormFontsSizeAndStyle)
{
    // Face names match regardless of case. Weight 600, which the face lacks, opens on Bold.
    const struct
    {
        LogFont font;
        const char *family;
        int weight;
        bool italic;
    } cases[] = {
        {formFont("Arial", 16, 700), "Liberation Sans", QFont::Bold, false},
        {formFont("Arial", 14, 400, true), "Liberation Sans", QFont::Normal, true},
        {formFont("arial", 12, 700, true), "Liberation Sans", QFont::Bold, true},
        {formFont("Times New Roman", 10, 400), "Liberation Serif", QFont::Normal, false},
        // The face's style nearest to a weight it does not have.
        {formFont("Arial", 9, 600), "Liberation Sans", QFont::Bold, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.font.lfFaceName.toStdString() + " " + std::to_string(c.font.lfWeight));
        QFont shown;
        // The font is read before rejecting, so it is the one the dialog opened on; rejecting
        // makes ChooseFont return nullopt.
        onNextDialog([&shown](QDialog *dialog) {
            shown = qobject_cast<QFontDialog *>(dialog)->currentFont();
            dialog->reject();
        });
        EXPECT_EQ(ChooseFont(nullptr, c.font), std::nullopt);
        EXPECT_EQ(shown.family(), QString::fromLatin1(c.family));
        EXPECT_EQ(shown.pointSize(), c.font.lfHeight);
        EXPECT_EQ(shown.weight(), c.weight);
        EXPECT_EQ(shown.italic(), c.italic);
    }
}

TEST(FontChooser, OkWithoutAChangeGivesTheFormFontBackInEveryField)
{
    // OK without an edit must return all of these unchanged: fields the dialog cannot show (width,
    // escapement, charset, precisions, quality, pitch), a lower-case face, weight 0 or 600, a
    // negative height, and a face that may not be installed.
    LogFont odd = formFont("arial", 14, 700, true);
    odd.lfWidth = 7;
    odd.lfEscapement = 900;
    odd.lfUnderline = 3;
    odd.lfCharSet = 0;
    odd.lfOutPrecision = 3;
    odd.lfClipPrecision = 2;
    odd.lfQuality = 5;
    odd.lfPitchAndFamily = 34;
    const LogFont fonts[] = {
        formFont("Arial", 16, 700),      formFont("Arial", 14, 400, true), odd,
        formFont("Arial", 10, 0),        formFont("Arial", 11, 600),       formFont("Arial", -13, 400),
        formFont("Frutiger", 10, 700),   formFont("Times New Roman", 72, 700, true),
    };
    for (const LogFont &font : fonts) {
        SCOPED_TRACE(font.lfFaceName.toStdString() + " " + std::to_string(font.lfHeight));
        EXPECT_EQ(choose(font), std::optional<LogFont>(font));
    }
}

TEST(FontChooser, ANewSizeKeepsTheFaceNameAndTheStyle)
{
    const LogFont fonts[] = {formFont("Arial", 14, 700), formFont("Arial", 14, 700, true),
                             formFont("Arial", 14, 400, true)};
    for (const LogFont &font : fonts) {
        SCOPED_TRACE(std::to_string(font.lfWeight) + " " + std::to_string(font.lfItalic));
        // Picking "16" in the size list changes lfHeight alone; bold and italic stay as they came.
        const std::optional<LogFont> chosen = choose(font, [](QFontDialog *dialog) { EXPECT_TRUE(pick(dialog, "16")); });
        LogFont expected = font;
        expected.lfHeight = 16;
        EXPECT_EQ(chosen, std::optional<LogFont>(expected));
    }
}

TEST(FontChooser, AChangedFaceOrStyleIsTaken)
{
    const LogFont title = formFont("Arial", 14, 700);
    // Another face keeps the style it can show.
    LogFont expected = title;
    // Picking another face replaces only the face name; the weight stays 700.
    expected.lfFaceName = "Liberation Serif";
    EXPECT_EQ(choose(title, [](QFontDialog *dialog) { EXPECT_TRUE(pick(dialog, "Liberation Serif")); }),
              std::optional<LogFont>(expected));
    // A style picked in the list.
    expected = title;
    // Picking "Italic" in the style list gives normal weight 400 with italic 1.
    expected.lfWeight = 400;
    expected.lfItalic = 1;
    EXPECT_EQ(choose(title, [](QFontDialog *dialog) { EXPECT_TRUE(pick(dialog, "Italic")); }),
              std::optional<LogFont>(expected));
    // Underline and strike-out.
    expected = title;
    expected.lfUnderline = 1;
    EXPECT_EQ(choose(title,
                     [](QFontDialog *dialog) {
                         // The checkbox is found by its text with the mnemonic ampersand removed.
                         // Clicking it sets lfUnderline to 1 and nothing else.
                         for (QCheckBox *box : dialog->findChildren<QCheckBox *>())
                             if (box->text().remove(u'&') == u"Underline")
                                 box->click();
                     }),
              std::optional<LogFont>(expected));
}

TEST(FontChooser, AFaceWithoutBoldDoesNotTakeTheBoldAway)
{
    const QString face = faceWithoutBold();
    if (face.isEmpty())
        GTEST_SKIP() << "no face without a bold style installed";
    LogFont expected = formFont("Arial", 14, 700);
    const std::optional<LogFont> chosen =
        choose(expected, [&face](QFontDialog *dialog) { EXPECT_TRUE(pick(dialog, face)); });
    // The face name is cut to LogFont::kMaxFaceNameLength, while lfWeight stays 700 although the
    // face shows no bold.
    expected.lfFaceName = face.left(LogFont::kMaxFaceNameLength);
    EXPECT_EQ(chosen, std::optional<LogFont>(expected));
    // Opened on that face, the dialog shows no bold; a new size keeps it all the same.
    const std::optional<LogFont> larger = choose(expected, [](QFontDialog *dialog) { EXPECT_TRUE(pick(dialog, "16")); });
    expected.lfHeight = 16;
    EXPECT_EQ(larger, std::optional<LogFont>(expected));
}

TEST(FontChooser, AChosenSizeIsWholePointsAndTheFieldsTheDialogDoesNotShowStay)
{
    LogFont base;
    base.lfCharSet = 238;
    base.lfQuality = 5;
    const QFont opened = FontForDialog(base);
    QFont chosen(QStringLiteral("Liberation Serif"));
    // A size of 10.5 points is stored as 10.
    chosen.setPointSizeF(10.5);
    chosen.setWeight(QFont::Bold);
    chosen.setUnderline(true);
    // With both FontStyleEdits flags set, the chosen bold and underline get through. Charset 238
    // and quality 5 come from `base`, since the dialog has no field for them.
    const LogFont font = LogFontFromChosen(base, opened, chosen, FontStyleEdits{true, true});
    EXPECT_EQ(font.lfFaceName, "Liberation Serif");
    EXPECT_EQ(font.lfHeight, 10);
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_EQ(font.lfUnderline, 1);
    EXPECT_EQ(font.lfItalic, 0);
    EXPECT_EQ(font.lfCharSet, 238);
    EXPECT_EQ(font.lfQuality, 5);
    // The dialog starts on the form font's size and style.
    const QFont start = FontForDialog(font);
    EXPECT_EQ(start.pointSize(), 10);
    EXPECT_TRUE(start.underline());
    // With no edits flagged, and the chosen font the same as the opened one, the result is the
    // input font again.
    EXPECT_EQ(LogFontFromChosen(font, start, start, FontStyleEdits{}), font);
}

}  // namespace
